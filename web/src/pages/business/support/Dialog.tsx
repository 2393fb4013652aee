import { useEffect, type ReactNode } from "react";
import { palette } from "../../../frame/design";

/** A modal dialog: closes on its close button, Escape, or a click beside it. */
export function Dialog({ title, onClose, children, testId }: { title: string; onClose: () => void; children: ReactNode; testId?: string }) {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  return (
    <div className="sq-backdrop" data-testid={testId ? `${testId}-backdrop` : undefined} style={{ background: `color-mix(in srgb, ${palette.ink} 55%, transparent)` }} onClick={onClose}>
      <div role="dialog" aria-modal="true" aria-label={title} className="sq-dialog" data-testid={testId} onClick={(e) => e.stopPropagation()}>
        <header className="sq-dialog-head">
          <h2>{title}</h2>
          <button type="button" className="sq-icon" aria-label="Close" onClick={onClose}>×</button>
        </header>
        {children}
      </div>
    </div>
  );
}
