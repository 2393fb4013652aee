// The small form controls the creation dialogs share.
import { useState, type CSSProperties, type ReactNode } from "react";
import type { Project } from "../../../frame/backend";
import { Button, Switch, Checkbox } from "../../../frame/design";
import { toggledProject, type Option } from "./model";
import "./dialogs.css";

export interface TickProps {
  label: string;
  hint?: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  /** A dot of this colour beside the label while ticked. */
  dot?: string;
  children?: ReactNode;
}

/** A tick box with its label and a hint under it. */
export function Tick({ label, hint, checked, onChange, dot, children }: TickProps) {
  return (
    <div className="tc-tick">
      <Checkbox
        checked={checked}
        onChange={onChange}
        label={
          <>
            <span>
              <span className="tc-tick-name">
                {label}
                {dot && checked && <span aria-hidden="true" className="tc-tick-dot" style={{ "--tone": dot } as CSSProperties} />}
              </span>
              {hint && <span className="tc-hint tc-block">{hint}</span>}
            </span>
          </>
        }
      />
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
  /** The mode, for its hue. */
  tone: "mission" | "continuous";
}

/** A full-width card with a switch and the hint of its current position; a press anywhere on it flips the switch. */
export function ModeSwitch({ label, on, onChange, hintOn, hintOff, tone }: ModeSwitchProps) {
  return (
    <label className="tc-mode" data-on={on} data-tone={tone}>
      <span className="tc-grow">
        <span className="tc-mode-name">{label}</span>
        <span className="tc-hint tc-mode-hint">{on ? hintOn : hintOff}</span>
      </span>
      <Switch checked={on} onChange={onChange} label={label} />
    </label>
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
  const [toggled, setToggled] = useState(false);
  const open = toggled || forcedOpen;
  return (
    <div className="tc-section">
      <Button aria-expanded={open} onClick={() => setToggled(!open)} className="tc-section-toggle">
        <span aria-hidden="true">{open ? "▾" : "▸"}</span>
        {title}
        {marked && <span data-testid="section-mark" aria-hidden="true" className="tc-section-mark" />}
      </Button>
      {open && <div className="tc-section-body">{children}</div>}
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
  if (!projects || projects.length === 0) return <p className="tc-hint tc-projects-none">{empty}</p>;
  return (
    <div className="tc-projects" style={{ maxHeight }}>
      {projects.map((p) => (
        <Checkbox
          key={p._id}
          className="tc-project"
          checked={ticked.includes(p._id)}
          onChange={(checked) => onChange(toggledProject(ticked, p._id, checked))}
          label={row(p, ticked.indexOf(p._id))}
        />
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
