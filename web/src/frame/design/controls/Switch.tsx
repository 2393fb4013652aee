import "../controls.css";

export interface SwitchProps {
  checked: boolean;
  onChange(checked: boolean): void;
  /** The accessible name; the switch shows no text of its own. */
  label: string;
  disabled?: boolean;
  title?: string;
  testId?: string;
}

/** An on/off switch: a button with role "switch", filled when on. */
export function Switch({ checked, onChange, label, disabled = false, title, testId }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      title={title}
      data-testid={testId}
      className="druvo-switch"
      disabled={disabled}
      onClick={() => onChange(!checked)}
    >
      <span />
    </button>
  );
}
