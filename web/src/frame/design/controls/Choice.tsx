import { useId, type LabelHTMLAttributes, type ReactNode } from "react";
import "../controls.css";

// A tick box and a group of radio buttons: the platform's own inputs (their
// keys and roles come with them), in a label, tinted by the theme.

export interface CheckboxProps extends Omit<LabelHTMLAttributes<HTMLLabelElement>, "onChange" | "children"> {
  checked: boolean;
  onChange(checked: boolean): void;
  /** The visible label, also the accessible name; with `hideLabel` only the name. */
  label: ReactNode;
  hideLabel?: boolean;
  /** The box's accessible name where it is not the label's text (a step named by its number beside its title). */
  inputLabel?: string;
  /** Drawn after the label, inside it (a hint, a badge). */
  children?: ReactNode;
  disabled?: boolean;
  title?: string;
  className?: string;
  testId?: string;
}

/** `rest` goes to the label (a data attribute the page styles by). */
export function Checkbox({ checked, onChange, label, hideLabel = false, inputLabel, children, disabled, title, className, testId, ...rest }: CheckboxProps) {
  const input = (
    <input
      type="checkbox"
      className="druvo-check-input"
      checked={checked}
      disabled={disabled}
      data-testid={testId}
      aria-label={inputLabel ?? (hideLabel && typeof label === "string" ? label : undefined)}
      onChange={(e) => onChange(e.target.checked)}
    />
  );
  if (hideLabel) return input;
  return (
    <label {...rest} className={className ? `druvo-check ${className}` : "druvo-check"} title={title}>
      {input}
      {label}
      {children}
    </label>
  );
}

export interface RadioOption<T extends string> {
  value: T;
  label: ReactNode;
  disabled?: boolean;
}

export interface RadioGroupProps<T extends string> {
  /** The group's accessible name. */
  label: string;
  options: readonly RadioOption<T>[];
  /** The chosen value; none of them leaves every button off. */
  value: T | undefined;
  onChange(value: NoInfer<T>): void;
  disabled?: boolean;
  className?: string;
  optionClassName?: string;
}

export function RadioGroup<T extends string>({ label, options, value, onChange, disabled, className, optionClassName }: RadioGroupProps<T>) {
  const name = useId();
  return (
    <div role="radiogroup" aria-label={label} className={className ? `druvo-radios ${className}` : "druvo-radios"}>
      {options.map((o) => (
        <label key={o.value} className={optionClassName ? `druvo-check ${optionClassName}` : "druvo-check"}>
          <input
            type="radio"
            className="druvo-check-input"
            name={name}
            value={o.value}
            checked={value === o.value}
            disabled={disabled || o.disabled}
            onChange={() => onChange(o.value)}
          />
          {o.label}
        </label>
      ))}
    </div>
  );
}
