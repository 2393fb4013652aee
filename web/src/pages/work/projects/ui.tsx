// Small building blocks of the projects page: buttons, badges, fields and a modal.
import type { CSSProperties, ReactNode } from "react";
import { palette } from "../../../frame/design/palette";
import { useThemeTokens, type ThemeTokens } from "../../../frame/design/theme";

export function buttonStyle(t: ThemeTokens, kind: "primary" | "plain" | "quiet" = "plain", disabled = false): CSSProperties {
  return {
    display: "inline-flex",
    alignItems: "center",
    gap: 6,
    padding: kind === "quiet" ? "3px 8px" : "6px 12px",
    borderRadius: 8,
    border: `1px solid ${kind === "primary" ? t.fg : t.line}`,
    background: kind === "primary" ? t.fg : kind === "quiet" ? "transparent" : t.bgSoft,
    color: kind === "primary" ? t.bg : t.fg,
    fontFamily: palette.sans,
    fontSize: kind === "quiet" ? 12 : 13,
    fontWeight: 600,
    cursor: disabled ? "not-allowed" : "pointer",
    opacity: disabled ? 0.5 : 1,
    whiteSpace: "nowrap",
  };
}

export interface ButtonProps {
  children: ReactNode;
  onClick?: () => void;
  disabled?: boolean;
  kind?: "primary" | "plain" | "quiet";
  title?: string;
  label?: string;
  type?: "button" | "submit";
  testId?: string;
}

export function Button({ children, onClick, disabled = false, kind = "plain", title, label, type = "button", testId }: ButtonProps) {
  const t = useThemeTokens();
  return (
    <button type={type} onClick={onClick} disabled={disabled} title={title} aria-label={label} data-testid={testId} style={buttonStyle(t, kind, disabled)}>
      {children}
    </button>
  );
}

export function Badge({ children, c, title, testId }: { children: ReactNode; c?: string; title?: string; testId?: string }) {
  const t = useThemeTokens();
  return (
    <span
      title={title}
      data-testid={testId}
      style={{
        display: "inline-flex",
        alignItems: "center",
        padding: "1px 7px",
        borderRadius: 999,
        border: `1px solid ${c ?? t.line}`,
        color: t.fg,
        background: t.bgSoft,
        fontFamily: palette.mono,
        fontSize: 11,
        lineHeight: "18px",
        whiteSpace: "nowrap",
        maxWidth: 340,
        overflow: "hidden",
        textOverflow: "ellipsis",
      }}
    >
      {c ? <span aria-hidden style={{ width: 6, height: 6, borderRadius: 3, background: c, marginRight: 5 }} /> : null}
      {children}
    </span>
  );
}

export function fieldStyle(t: ThemeTokens): CSSProperties {
  return {
    width: "100%",
    boxSizing: "border-box",
    padding: "7px 10px",
    borderRadius: 8,
    border: `1px solid ${t.line}`,
    background: t.bgSoft,
    color: t.fg,
    fontFamily: palette.sans,
    fontSize: 13,
  };
}

export function Field({ label, hint, children }: { label: string; hint?: string; children: ReactNode }) {
  const t = useThemeTokens();
  return (
    <label style={{ display: "flex", flexDirection: "column", gap: 4, fontSize: 12, color: t.fgSoft, fontFamily: palette.sans }}>
      <span style={{ fontWeight: 600, color: t.fg }}>{label}</span>
      {children}
      {hint ? <span style={{ fontSize: 11, color: t.fgMuted }}>{hint}</span> : null}
    </label>
  );
}

export { Modal, type ModalProps } from "../../../frame/page/shared/Modal";
