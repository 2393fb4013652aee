// The small form controls the creation dialogs share.
import { useState, type CSSProperties, type ReactNode } from "react";
import type { Project } from "../../frame/backend/api";
import { palette, useThemeTokens } from "../../frame/design";
import { toggledProject, type Option } from "./model";

export function useInputStyle(): CSSProperties {
  const t = useThemeTokens();
  return { width: "100%", boxSizing: "border-box", fontSize: 13, padding: "7px 9px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bgSoft, color: t.fg, fontFamily: palette.sans };
}

export interface TickProps {
  label: string;
  hint?: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  /** A coloured dot beside the label while ticked. */
  dot?: string;
  children?: ReactNode;
}

/** A tick box with its label and a hint under it. */
export function Tick({ label, hint, checked, onChange, dot, children }: TickProps) {
  return (
    <div style={{ margin: "10px 0" }}>
      <label style={{ display: "flex", alignItems: "flex-start", gap: 8, cursor: "pointer" }}>
        <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} style={{ marginTop: 2 }} />
        <span>
          <span style={{ fontSize: 13, fontWeight: 600, display: "inline-flex", alignItems: "center", gap: 6 }}>
            {label}
            {dot && checked && <span aria-hidden="true" style={{ width: 7, height: 7, borderRadius: "50%", background: dot }} />}
          </span>
          {hint && <span className="druvo-hint" style={{ display: "block" }}>{hint}</span>}
        </span>
      </label>
      {children}
    </div>
  );
}

export interface ModeSwitchProps {
  label: string;
  on: boolean;
  onChange: (on: boolean) => void;
  hintOn: string;
  hintOff: string;
  color: string;
}

/** A full-width toggle with the hint of its current position. */
export function ModeSwitch({ label, on, onChange, hintOn, hintOff, color }: ModeSwitchProps) {
  const t = useThemeTokens();
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      onClick={() => onChange(!on)}
      style={{
        display: "block",
        width: "100%",
        textAlign: "left",
        margin: "8px 0",
        padding: "9px 12px",
        borderRadius: 10,
        cursor: "pointer",
        border: `1.5px solid ${on ? color : t.line}`,
        background: on ? `color-mix(in srgb, ${color} 14%, transparent)` : "transparent",
        color: t.fg,
        fontFamily: palette.sans,
      }}
    >
      <span style={{ display: "block", fontSize: 13, fontWeight: 700 }}>{label}</span>
      <span className="druvo-hint" style={{ display: "block", marginTop: 2 }}>
        {on ? hintOn : hintOff}
      </span>
    </button>
  );
}

export interface SectionProps {
  title: string;
  /** Kept open from outside, whatever the toggle says. */
  forcedOpen?: boolean;
  /** A blue dot in the title. */
  marked?: boolean;
  children: ReactNode;
}

/** A collapsible section, closed at first. */
export function Section({ title, forcedOpen = false, marked = false, children }: SectionProps) {
  const t = useThemeTokens();
  const [toggled, setToggled] = useState(false);
  const open = toggled || forcedOpen;
  return (
    <div style={{ margin: "12px 0", border: `1px solid ${t.line}`, borderRadius: 10 }}>
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setToggled(!open)}
        style={{ display: "flex", alignItems: "center", gap: 6, width: "100%", padding: "8px 12px", background: "transparent", border: "none", color: t.fg, cursor: "pointer", fontSize: 13, fontWeight: 600, fontFamily: palette.sans }}
      >
        <span aria-hidden="true">{open ? "▾" : "▸"}</span>
        {title}
        {marked && <span data-testid="section-mark" aria-hidden="true" style={{ width: 7, height: 7, borderRadius: "50%", background: palette.blue }} />}
      </button>
      {open && <div style={{ padding: "0 12px 10px" }}>{children}</div>}
    </div>
  );
}

export interface ProjectTicksProps {
  projects: Project[] | undefined;
  ticked: readonly string[];
  onChange: (ticked: string[]) => void;
  empty: string;
  maxHeight: string;
  /** What a row shows besides its tick box. */
  row: (project: Project, index: number) => ReactNode;
}

/** One tick box per active project, ticked in order; the list's empty text while none (or loading). */
export function ProjectTicks({ projects, ticked, onChange, empty, maxHeight, row }: ProjectTicksProps) {
  if (!projects || projects.length === 0) return <p className="druvo-hint" style={{ margin: "4px 0" }}>{empty}</p>;
  return (
    <div style={{ maxHeight, overflowY: "auto" }}>
      {projects.map((p) => (
        <label key={p._id} style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13, padding: "3px 0", cursor: "pointer" }}>
          <input type="checkbox" checked={ticked.includes(p._id)} onChange={(e) => onChange(toggledProject(ticked, p._id, e.target.checked))} />
          {row(p, ticked.indexOf(p._id))}
        </label>
      ))}
    </div>
  );
}

/** The options of a select, from a table. */
export function Options({ options }: { options: readonly Option[] }) {
  return (
    <>
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </>
  );
}
