import { Checkbox } from "../../../frame/design";

/** A check box with a bold label and a muted hint under it. */
export function HintedCheck({ label, hint, checked, onChange }: { label: string; hint: string; checked: boolean; onChange(checked: boolean): void }) {
  return (
    <Checkbox
      className="settings-row channels-check"
      checked={checked}
      onChange={onChange}
      label={
        <>
          <span>
            <strong>{label}</strong>
            <small className="settings-muted channels-block">{hint}</small>
          </span>
        </>
      }
    />
  );
}
