// The sliding switch of the settings panels, filled when on.
export function SettingsSwitch({
  on,
  onChange,
  label,
  disabled = false,
}: {
  on: boolean;
  onChange(on: boolean): void;
  label: string;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      className="settings-switch"
      disabled={disabled}
      onClick={() => onChange(!on)}
    >
      <span />
    </button>
  );
}
