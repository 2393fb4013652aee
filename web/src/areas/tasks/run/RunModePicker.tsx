import { useRef, type KeyboardEvent } from "react";
import { rovingIndex } from "../../../frame/design";
import { extendedRunModes, runModes, type RunModeChoice } from "./runModes";
import "./runModePicker.css";

export interface RunModePickerProps {
  value: RunModeChoice;
  onChange: (value: RunModeChoice) => void;
  /** Adds the two extended choices. */
  extended?: boolean;
}

/**
 * The run-mode cards; the chosen one is outlined in the accent colour. Keeps no state.
 * A radio group by keyboard too: one Tab stop (the chosen card), the arrow keys
 * (either axis), Home and End choose and focus a neighbour.
 */
export function RunModePicker({ value, onChange, extended = false }: RunModePickerProps) {
  const options = extended ? [...runModes, ...extendedRunModes] : runModes;
  const cards = useRef<(HTMLButtonElement | null)[]>([]);
  const chosen = options.findIndex((o) => o.value === value);
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    const current = cards.current.findIndex((c) => c === document.activeElement);
    const next = rovingIndex(e.key, current, options.length, "horizontal") ?? rovingIndex(e.key, current, options.length, "vertical");
    if (next === null) return;
    e.preventDefault();
    cards.current[next]?.focus();
    onChange(options[next].value);
  };
  return (
    <div role="radiogroup" aria-label="Run mode" className="run-modes" onKeyDown={onKeyDown}>
      {options.map((o, i) => (
        <button
          key={o.value}
          ref={(el) => {
            cards.current[i] = el;
          }}
          type="button"
          role="radio"
          aria-checked={o.value === value}
          tabIndex={i === (chosen < 0 ? 0 : chosen) ? 0 : -1}
          className="run-mode"
          onClick={() => onChange(o.value)}
        >
          <span className="run-mode-label">
            <span aria-hidden="true">{o.icon}</span> {o.label}
          </span>
          <span className="run-mode-tagline">{o.tagline}</span>
        </button>
      ))}
    </div>
  );
}
