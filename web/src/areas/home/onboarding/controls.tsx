// Small controls the wizard's steps share: a switch row, an outside link
// and the spinner.
import type { ReactNode } from "react";
import { runCall } from "../../../frame/backend";
import { Switch } from "../../../frame/design";
import { openExternal } from "../../../frame/desktop";

export function Spinner() {
  return <span className="druvo-spinner" aria-hidden="true" />;
}

export function SwitchRow({ label, hint, on, onChange }: { label: string; hint: string; on: boolean; onChange(on: boolean): void }) {
  return (
    <div className="onb-switch-row">
      <div>
        <div className="onb-switch-label">{label}</div>
        <div className="onb-muted">{hint}</div>
      </div>
      <Switch checked={on} onChange={onChange} label={label} />
    </div>
  );
}

/** A link that opens in a new window: through the system browser inside the desktop. */
export function OutsideLink({ href, desktop, className, children }: { href: string; desktop: boolean; className?: string; children: ReactNode }) {
  return (
    <a
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      className={className}
      onClick={(e) => {
        if (!desktop) return;
        e.preventDefault();
        void runCall(() => openExternal(href), { fallback: "Could not open the link" });
      }}
    >
      {children}
    </a>
  );
}
