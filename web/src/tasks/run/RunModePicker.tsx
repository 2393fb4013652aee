import { extendedRunModes, runModes, type RunModeChoice } from "./runModes";
import "./runModePicker.css";

export interface RunModePickerProps {
  value: RunModeChoice;
  onChange: (value: RunModeChoice) => void;
  /** Adds the two extended choices. */
  extended?: boolean;
}

/** The run-mode cards; the chosen one is outlined in the accent colour. Keeps no state. */
export function RunModePicker({ value, onChange, extended = false }: RunModePickerProps) {
  const options = extended ? [...runModes, ...extendedRunModes] : runModes;
  return (
    <div role="radiogroup" aria-label="Run mode" className="druvo-run-modes">
      {options.map((o) => (
        <button key={o.value} type="button" role="radio" aria-checked={o.value === value} className="druvo-run-mode" onClick={() => onChange(o.value)}>
          <span className="druvo-run-mode-label">
            <span aria-hidden="true">{o.icon}</span> {o.label}
          </span>
          <span className="druvo-run-mode-tagline">{o.tagline}</span>
        </button>
      ))}
    </div>
  );
}
