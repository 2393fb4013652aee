import { useEffect, useRef, useState, type ReactNode } from "react";
import { typedWholeNumber } from "./executionForm";
import { Switch, TextField } from "../../frame/design";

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
  const [copied, setCopied] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // A page left within the two seconds takes its timer with it.
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = (which: string, text: string) => {
    void navigator.clipboard
      ?.writeText(text)
      .then(() => {
        setCopied(which);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => setCopied((c) => (c === which ? null : c)), 2000);
      })
      .catch(() => setCopied(null));
  };
  return { copied, copy };
}
