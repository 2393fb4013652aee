import { useEffect, type ReactNode } from "react";
import { palette, useThemeTokens } from "../../design";

// A dialog over the page, for the pages of every area.

export interface ModalProps {
  title: string;
  onClose: () => void;
  children: ReactNode;
  width?: number;
  testId?: string;
}

/** A dialog over the page; a click outside it or Escape closes it. */
export function Modal({ title, onClose, children, width = 560, testId }: ModalProps) {
  const t = useThemeTokens();
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  return (
    <div
      data-testid={testId ? `${testId}-backdrop` : undefined}
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
      style={{ position: "fixed", inset: 0, zIndex: 60, display: "flex", alignItems: "center", justifyContent: "center", background: palette.inkMuted }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        data-testid={testId}
        style={{ width, maxWidth: "94vw", maxHeight: "88vh", overflow: "auto", background: t.bg, color: t.fg, border: `1px solid ${t.border}`, borderRadius: 14, padding: 20, fontFamily: palette.sans }}
      >
        {children}
      </div>
    </div>
  );
}
