import { useState, type ButtonHTMLAttributes, type ReactNode, type Ref } from "react";
import "../controls.css";

export type ButtonKind = "plain" | "primary" | "quiet" | "danger" | "link";

/** How loud the button is drawn beside its kind: "soft" (a soft ground on the line's rim), "solid" (dark on light, light on dark). */
export type ButtonEmphasis = "soft" | "solid";

export interface ButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children"> {
  children: ReactNode;
  kind?: ButtonKind;
  /** Shown, disabled, while work runs: given by the caller, or while `run`'s promise is pending. */
  busy?: boolean;
  /** The label while busy ("Saving…"); without it the label stays. */
  busyLabel?: ReactNode;
  /** Runs on a press; the button is busy until the promise settles. The run reports its own failure: a rejection only ends the busy state. */
  run?: () => Promise<unknown>;
  /** Marks one of a group of choices as the chosen one. */
  selected?: boolean;
  /** "small": less padding and a tighter corner, for rows of buttons in dense panels. */
  size?: "small";
  emphasis?: ButtonEmphasis;
  ref?: Ref<HTMLButtonElement>;
}

/** A button of one of the kinds; busy reads `busyLabel`, is disabled and says aria-busy. */
export function Button({
  children,
  kind = "plain",
  busy = false,
  busyLabel,
  run,
  selected,
  size,
  emphasis,
  disabled,
  onClick,
  className,
  type = "button",
  ...rest
}: ButtonProps) {
  const [running, setRunning] = useState(false);
  const isBusy = busy || running;
  return (
    <button
      {...rest}
      type={type}
      className={className ? `druvo-btn ${className}` : "druvo-btn"}
      data-kind={kind}
      data-selected={selected}
      data-size={size}
      data-emphasis={emphasis}
      aria-busy={isBusy || undefined}
      disabled={disabled || isBusy}
      onClick={(e) => {
        onClick?.(e);
        if (run && !e.defaultPrevented) {
          setRunning(true);
          const settle = () => setRunning(false);
          void run().then(settle, settle);
        }
      }}
    >
      {isBusy && busyLabel !== undefined ? busyLabel : children}
    </button>
  );
}
