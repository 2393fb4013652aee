import type { Device } from "../../frame/backend/api";
import { runOnOptions } from "./model";

/** Where tasks created from this chat should run. */
export function RunOnSelect({ devices, value, onChange }: { devices: Device[] | undefined; value: string; onChange: (value: string) => void }) {
  const options = runOnOptions(devices);
  return (
    <label className="ask-run-on" title="Where tasks created from this chat should run">
      <span>Run on</span>
      <select aria-label="Run on" value={value} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </label>
  );
}
