import { palette, useThemeTokens } from "../../frame/design";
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
  const t = useThemeTokens();
  const options = extended ? [...runModes, ...extendedRunModes] : runModes;
  return (
    <div role="radiogroup" aria-label="Run mode" className="druvo-run-modes">
      {options.map((o) => {
        const chosen = o.value === value;
        return (
          <button
            key={o.value}
            type="button"
            role="radio"
            aria-checked={chosen}
            onClick={() => onChange(o.value)}
            style={{
              textAlign: "left",
              padding: "8px 10px",
              borderRadius: 8,
              cursor: "pointer",
              border: `1.5px solid ${chosen ? palette.blue : t.line}`,
              background: chosen ? `color-mix(in srgb, ${palette.blue} 12%, transparent)` : "transparent",
              color: t.fg,
              fontFamily: palette.sans,
            }}
          >
            <span style={{ display: "block", fontSize: 13, fontWeight: 600 }}>
              <span aria-hidden="true">{o.icon}</span> {o.label}
            </span>
            <span style={{ display: "block", fontSize: 11, color: t.fgSoft, marginTop: 2 }}>{o.tagline}</span>
          </button>
        );
      })}
    </div>
  );
}
