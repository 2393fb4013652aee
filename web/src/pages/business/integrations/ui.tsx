// The support page's small controls, coloured from the theme: kept until it
// takes the kit's; the integrations page itself builds on frame/design.
import type { ButtonHTMLAttributes, CSSProperties, InputHTMLAttributes, ReactNode } from "react";
import { palette, themeVar } from "../../../frame/design";

type Variant = "primary" | "plain" | "danger";

export function Button({ variant = "plain", style, ...rest }: ButtonHTMLAttributes<HTMLButtonElement> & { variant?: Variant }) {
  const bg = variant === "primary" ? palette.blue : variant === "danger" ? "transparent" : themeVar("bg");
  const fg = variant === "primary" ? palette.cream : variant === "danger" ? palette.coral : themeVar("fg");
  return (
    <button
      type="button"
      {...rest}
      style={{
        background: bg,
        color: fg,
        border: `1px solid ${variant === "danger" ? palette.coral : themeVar("line")}`,
        borderRadius: 6,
        padding: "6px 12px",
        fontFamily: palette.sans,
        fontSize: 13,
        fontWeight: 600,
        cursor: rest.disabled ? "default" : "pointer",
        opacity: rest.disabled ? 0.55 : 1,
        ...style,
      }}
    />
  );
}

export function TextInput({ style, ...rest }: InputHTMLAttributes<HTMLInputElement>) {
  return (
    <input
      {...rest}
      style={{
        background: themeVar("bg"),
        color: themeVar("fg"),
        border: `1px solid ${themeVar("line")}`,
        borderRadius: 6,
        padding: "6px 9px",
        fontFamily: palette.sans,
        fontSize: 13,
        minWidth: 0,
        ...style,
      }}
    />
  );
}

export function Switch({ checked, onChange, label, disabled }: { checked: boolean; onChange: (next: boolean) => void; label: string; disabled?: boolean }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!checked)}
      style={{
        width: 34,
        height: 20,
        borderRadius: 999,
        border: `1px solid ${themeVar("line")}`,
        background: checked ? palette.green : themeVar("bgDeep"),
        position: "relative",
        cursor: "pointer",
        padding: 0,
        flexShrink: 0,
      }}
    >
      <span style={{ position: "absolute", top: 2, left: checked ? 16 : 2, width: 14, height: 14, borderRadius: "50%", background: themeVar("fg"), transition: "left 120ms" }} />
    </button>
  );
}

export function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label style={{ display: "flex", flexDirection: "column", gap: 4, fontSize: 12, color: themeVar("fgSoft"), minWidth: 0 }}>
      {label}
      {children}
    </label>
  );
}

export const selectStyle: CSSProperties = {
  padding: "5px 8px",
  borderRadius: 6,
  fontSize: 13,
  background: themeVar("bg"),
  color: themeVar("fg"),
  border: `1px solid ${themeVar("line")}`,
};
