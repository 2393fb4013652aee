import { useId, useRef, type KeyboardEvent, type LabelHTMLAttributes, type ReactNode } from "react";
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
  /** Each option a card: the button, unseen, covers its card, and the option's label (its `optionClassName`, `:has(:checked)`) shows the choice. */
  cards?: boolean;
}

export function RadioGroup<T extends string>({ label, options, value, onChange, disabled, className, optionClassName, cards = false }: RadioGroupProps<T>) {
  const name = useId();
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const open = options.map((o) => !(disabled || o.disabled));
  const chosen = options.findIndex((o) => o.value === value);
  // One Tab stop, as a browser keeps for a radio group: the chosen button, else the first open one.
  const stop = chosen >= 0 ? chosen : open.indexOf(true);
  // The arrow keys move as the platform moves them; Home and End reach the first and the last.
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key !== "Home" && e.key !== "End") return;
    const at = e.key === "Home" ? open.indexOf(true) : open.lastIndexOf(true);
    if (at < 0) return;
    e.preventDefault();
    inputs.current[at]?.focus();
    onChange(options[at]!.value);
  };
  return (
    <div role="radiogroup" aria-label={label} className={className ? `druvo-radios ${className}` : "druvo-radios"} onKeyDown={onKeyDown}>
      {options.map((o, i) => (
        <label key={o.value} className={[cards ? "druvo-check druvo-radio-card" : "druvo-check", optionClassName].filter(Boolean).join(" ")}>
          <input
            ref={(el) => {
              inputs.current[i] = el;
            }}
            type="radio"
            className={cards ? "druvo-check-input druvo-radio-card-input" : "druvo-check-input"}
            name={name}
            value={o.value}
            checked={value === o.value}
            disabled={disabled || o.disabled}
            tabIndex={i === stop ? 0 : -1}
            onChange={() => onChange(o.value)}
          />
          {o.label}
        </label>
      ))}
    </div>
  );
}
