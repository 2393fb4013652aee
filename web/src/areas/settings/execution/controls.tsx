import type { ReactNode } from "react";
import { typedWholeNumber } from "./executionForm";
import { Switch, TextField, useFlash } from "../../../frame/design";

// The rows the execution sections are made of.

export function SwitchRow({ label, hint, on, onChange }: { label: string; hint: ReactNode; on: boolean; onChange(on: boolean): void }) {
  return (
    <div className="settings-row settings-spread exec-switch-row">
      <div>
        <div className="settings-label">{label}</div>
        <div className="settings-muted">{hint}</div>
      </div>
      <Switch label={label} checked={on} onChange={onChange} />
    </div>
  );
}

export function SectionHeading({ title, badge, suffix, tone }: { title: string; badge?: string; suffix?: string; tone?: string }) {
  return (
    <h2 className="exec-heading">
      {title}
      {suffix && <span className="settings-muted"> {suffix}</span>}
      {badge && (
        <span className="settings-badge exec-badge" data-tone={tone}>
          {badge}
        </span>
      )}
    </h2>
  );
}

/**
 * A whole-number field: typing keeps the typed number (an edit leaving none
 * is refused); leaving hands the number to `onLeave`, changed or not.
 */
export function WholeNumberField({
  label,
  value,
  onType,
  onLeave,
  min,
  max,
  step = 1,
}: {
  label: string;
  value: number;
  onType(value: number): void;
  onLeave(value: number): void;
  min: number;
  max: number;
  step?: number;
}) {
  return (
    <TextField
      hideLabel
      label={label}
      className="exec-number"
      type="number"
      min={min}
      max={max}
      step={step}
      value={value}
      onChange={(e) => {
        const typed = typedWholeNumber(e.target.value);
        if (typed !== null) onType(typed);
      }}
      onBlur={() => onLeave(value)}
    />
  );
}

/** A "Copy" button that reads "Copied!" for two seconds once the clipboard has taken the text. */
export function useCopy(): { copied: string | null; copy(which: string, text: string): void } {
  const [copied, flash] = useFlash<string>(2000);
  const copy = (which: string, text: string) => {
    void navigator.clipboard
      ?.writeText(text)
      .then(() => flash(which))
      .catch(() => flash(null));
  };
  return { copied, copy };
}
