import "../controls.css";

export interface SwitchProps {
  checked: boolean;
  onChange(checked: boolean): void;
  /** The accessible name; the switch shows no text of its own. */
  label: string;
  disabled?: boolean;
  title?: string;
  testId?: string;
  /** "small": a narrower track and knob, for dense rows and forms. */
  size?: "small";
  /** A page's own class, beside the kit's. */
  className?: string;
}

/** An on/off switch: a button with role "switch", filled when on. */
export function Switch({ checked, onChange, label, disabled = false, title, testId, size, className }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      title={title}
      data-testid={testId}
      className={className ? `druvo-switch ${className}` : "druvo-switch"}
      data-size={size}
      disabled={disabled}
      onClick={() => onChange(!checked)}
    >
      <span />
    </button>
  );
}
