import { RadioGroup } from "../../../frame/design";
import { extendedRunModes, runModes, type RunModeChoice } from "./runModes";
import "./runModePicker.css";

export interface RunModePickerProps {
  value: RunModeChoice;
  onChange: (value: RunModeChoice) => void;
  /** Adds the two extended choices. */
  extended?: boolean;
}

/**
 * The run-mode cards, the kit's radio group drawn as cards; the chosen one is
 * outlined in the accent colour. Keeps no state. One Tab stop (the chosen
 * card); the arrow keys (either axis), Home and End choose a neighbour.
 */
export function RunModePicker({ value, onChange, extended = false }: RunModePickerProps) {
  const options = (extended ? [...runModes, ...extendedRunModes] : runModes).map((o) => ({
    value: o.value,
    label: (
      <>
        <span className="run-mode-label">
          <span aria-hidden="true">{o.icon}</span> {o.label}
        </span>
        <span className="run-mode-tagline">{o.tagline}</span>
      </>
    ),
  }));
  return <RadioGroup cards label="Run mode" options={options} value={value} onChange={onChange} className="run-modes" optionClassName="run-mode" />;
}
