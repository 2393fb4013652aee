import type { Device } from "../../../frame/backend";
import { Select } from "../../../frame/design";
import { runOnOptions } from "./model";

/** Where tasks created from this chat should run. */
export function RunOnSelect({ devices, value, onChange }: { devices: Device[] | undefined; value: string; onChange: (value: string) => void }) {
  const options = runOnOptions(devices);
  return (
    <Select
      label="Run on"
      fieldClassName="chat-run-on"
      labelClassName="chat-run-on-label"
      title="Where tasks created from this chat should run"
      value={value}
      onChange={(e) => onChange(e.target.value)}
      options={options}
    />
  );
}
