/** A check box with a bold label and a muted hint under it. */
export function HintedCheck({ label, hint, checked, onChange }: { label: string; hint: string; checked: boolean; onChange(checked: boolean): void }) {
  return (
    <label className="settings-row channels-check">
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} />
      <span>
        <strong>{label}</strong>
        <small className="settings-muted channels-block">{hint}</small>
      </span>
    </label>
  );
}
