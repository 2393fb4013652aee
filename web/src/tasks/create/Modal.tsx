import type { ReactNode } from "react";
import { palette, useThemeTokens } from "../../frame/design";
import "./dialogs.css";

export interface ModalProps {
  label: string;
  maxWidth: string;
  /** Fades in while growing from 95 %. */
  animated?: boolean;
  onClose: () => void;
  children: ReactNode;
}

/** A dialog over a half-dark backdrop; a click on the backdrop closes it, clicks inside do not. */
export function Modal({ label, maxWidth, animated = false, onClose, children }: ModalProps) {
  const t = useThemeTokens();
  return (
    <div data-testid="modal-backdrop" onClick={onClose} style={{ position: "fixed", inset: 0, zIndex: 60, background: `color-mix(in srgb, ${palette.ink} 50%, transparent)`, display: "flex", alignItems: "center", justifyContent: "center", padding: 16 }}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={label}
        className={animated ? "druvo-dialog-pop" : undefined}
        onClick={(e) => e.stopPropagation()}
        style={{ width: "100%", maxWidth, maxHeight: "90vh", overflowY: "auto", background: t.bg, color: t.fg, border: `1px solid ${t.line}`, borderRadius: 14, padding: "18px 20px", fontFamily: palette.sans, boxSizing: "border-box" }}
      >
        {children}
      </div>
    </div>
  );
}
