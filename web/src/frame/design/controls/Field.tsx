import { useId, type InputHTMLAttributes, type ReactNode, type Ref, type SelectHTMLAttributes, type TextareaHTMLAttributes } from "react";
import "../controls.css";

// Text fields, selects and text areas: one label, an optional hint and an
// error text, wired to the control (label for, aria-describedby, aria-invalid).

interface FieldParts {
  label: string;
  /** Names the control without showing the label (a field in a row of its own kind). */
  hideLabel?: boolean;
  hint?: ReactNode;
  /** Where the hint stands: under the control (the default) or between the label and the control. */
  hintAbove?: boolean;
  /** The field's error; shown under it and marking the control invalid. */
  error?: string | null;
  /** A class for the wrapper around label, control and texts. */
  fieldClassName?: string;
  /** A class for the label. */
  labelClassName?: string;
}

interface ControlWiring {
  id: string;
  "aria-label"?: string;
  "aria-describedby"?: string;
  "aria-invalid"?: true;
}

function FieldFrame({
  label,
  hideLabel,
  hint,
  hintAbove,
  error,
  fieldClassName,
  labelClassName,
  id,
  children,
}: FieldParts & { id?: string; children(wiring: ControlWiring): ReactNode }) {
  const own = useId();
  const controlId = id ?? own;
  const hintId = hint ? `${controlId}-hint` : undefined;
  const errorId = error ? `${controlId}-error` : undefined;
  const describedBy = [hintId, errorId].filter(Boolean).join(" ") || undefined;
  const wiring: ControlWiring = {
    id: controlId,
    "aria-label": hideLabel ? label : undefined,
    "aria-describedby": describedBy,
    "aria-invalid": error ? true : undefined,
  };
  const hintText = hint && (
    <p className="druvo-field-hint" id={hintId}>
      {hint}
    </p>
  );
  return (
    <div className={fieldClassName ? `druvo-field ${fieldClassName}` : "druvo-field"}>
      {!hideLabel && (
        <label className={labelClassName ? `druvo-field-label ${labelClassName}` : "druvo-field-label"} htmlFor={controlId}>
          {label}
        </label>
      )}
      {hintAbove && hintText}
      {children(wiring)}
      {!hintAbove && hintText}
      {error && (
        <p className="druvo-field-error" id={errorId} role="alert">
          {error}
        </p>
      )}
    </div>
  );
}

const controlClass = (className?: string) => (className ? `druvo-input ${className}` : "druvo-input");

export type TextFieldProps = FieldParts & Omit<InputHTMLAttributes<HTMLInputElement>, "aria-label"> & { ref?: Ref<HTMLInputElement> };

/** A labelled one-line input. */
export function TextField({ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id, className, ...input }: TextFieldProps) {
  return (
    <FieldFrame {...{ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id }}>
      {(wiring) => <input {...input} {...wiring} className={controlClass(className)} />}
    </FieldFrame>
  );
}

export type TextAreaProps = FieldParts & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "aria-label"> & { ref?: Ref<HTMLTextAreaElement> };

/** A labelled text area. */
export function TextArea({ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id, className, ...area }: TextAreaProps) {
  return (
    <FieldFrame {...{ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id }}>
      {(wiring) => <textarea {...area} {...wiring} className={controlClass(className)} />}
    </FieldFrame>
  );
}

export interface SelectOption {
  value: string;
  label: string;
  disabled?: boolean;
}

export type SelectProps = FieldParts &
  Omit<SelectHTMLAttributes<HTMLSelectElement>, "aria-label"> & {
    /** The choices; or `children`, for groups of options. */
    options?: readonly SelectOption[];
  };

/** A labelled native select over the theme's colours. */
export function Select({ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id, className, options, children, ...select }: SelectProps) {
  return (
    <FieldFrame {...{ label, hideLabel, hint, hintAbove, error, fieldClassName, labelClassName, id }}>
      {(wiring) => (
        <select {...select} {...wiring} className={controlClass(className)}>
          {options?.map((o) => (
            <option key={o.value} value={o.value} disabled={o.disabled}>
              {o.label}
            </option>
          ))}
          {children}
        </select>
      )}
    </FieldFrame>
  );
}
