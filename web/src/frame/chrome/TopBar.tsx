import type { CSSProperties } from "react";
import { hardShadow, palette } from "../design/palette";
import { accentVar, themeVar } from "../design/theme";
import { screenLabel } from "../nav/labels";
import { shareCurrentLink } from "./shareLink";
import { ThemeToggle } from "./ThemeToggle";

export interface TopBarProps {
  active: string;
  dark: boolean;
  setDark: (dark: boolean) => void;
  orgLabel: string;
  onOpenCommand: () => void;
  onOpenSettings: () => void;
  onOpenImprovements: () => void;
  onInvite: () => void;
  improvementsCount: number;
  onOpenHistory?: () => void;
}

function TopBarButton({ glyph, label, badge, onClick }: { glyph: string; label: string; badge?: number; onClick: () => void }) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      style={{ position: "relative", width: 30, height: 30, borderRadius: 8, border: 0, background: "transparent", color: themeVar("fgSoft"), fontSize: 14, cursor: "pointer" }}
    >
      {glyph}
      {badge !== undefined && badge > 0 && (
        <span
          data-testid={`topbar-badge-${label}`}
          style={{
            position: "absolute",
            top: -3,
            right: -3,
            minWidth: 14,
            height: 14,
            padding: "0 3px",
            boxSizing: "border-box",
            borderRadius: 999,
            background: accentVar("coral"),
            color: "var(--druvo-on-strong)",
            fontFamily: palette.mono,
            fontSize: 9,
            fontWeight: 700,
            lineHeight: "11px",
            border: `1.25px solid ${themeVar("bg")}`,
          }}
        >
          {badge}
        </span>
      )}
    </button>
  );
}

export function TopBar(props: TopBarProps) {
  const { active, dark, setDark, orgLabel, onOpenCommand, onOpenSettings, onOpenImprovements, onInvite, improvementsCount } = props;
  const mono: CSSProperties = { fontFamily: palette.mono, fontSize: 10, letterSpacing: 1.4, fontWeight: 600, color: themeVar("fgMuted") };
  return (
    <header
      data-testid="topbar"
      style={{
        display: "flex",
        alignItems: "center",
        gap: 16,
        padding: "10px 22px",
        background: themeVar("bg"),
        borderBottom: `1px solid ${themeVar("line")}`,
        color: themeVar("fg"),
        fontFamily: palette.sans,
      }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 8, flex: 1, minWidth: 0, fontSize: 13 }}>
        <span style={mono}>WORKSPACE</span>
        <span style={{ color: themeVar("fgMuted") }}>/</span>
        <span style={{ width: 10, height: 10, background: accentVar("blue"), borderRadius: 2, flexShrink: 0 }} />
        <span style={{ whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}>{orgLabel}</span>
        <span style={{ color: themeVar("fgMuted") }}>/</span>
        <span data-testid="screen-label" style={{ fontWeight: 600, whiteSpace: "nowrap" }}>
          {screenLabel(active)}
        </span>
      </div>
      <button
        type="button"
        data-testid="command-pill"
        onClick={onOpenCommand}
        style={{
          width: 360,
          maxWidth: "40vw",
          display: "flex",
          alignItems: "center",
          gap: 8,
          padding: "6px 12px",
          background: themeVar("bgSoft"),
          border: `1px solid ${themeVar("line")}`,
          borderRadius: 999,
          color: themeVar("fgMuted"),
          fontSize: 13,
          cursor: "pointer",
        }}
      >
        <span>⌕</span>
        <span style={{ flex: 1, textAlign: "left", whiteSpace: "nowrap", overflow: "hidden" }}>Ask, search or run anything…</span>
        <span style={{ fontFamily: palette.mono, fontSize: 10 }}>⌘K</span>
      </button>
      <div style={{ display: "flex", alignItems: "center", gap: 4, flex: 1, justifyContent: "flex-end" }}>
        <TopBarButton glyph="⇪" label="Share" onClick={() => void shareCurrentLink()} />
        <TopBarButton glyph="✦" label="Improvements" badge={improvementsCount} onClick={onOpenImprovements} />
        <TopBarButton glyph="⚙" label="Settings" onClick={onOpenSettings} />
        <span style={{ width: 1, height: 18, background: themeVar("line"), margin: "0 6px" }} />
        <ThemeToggle dark={dark} setDark={setDark} size={30} title="Theme" />
        <button
          type="button"
          title="Invite teammates"
          onClick={onInvite}
          style={{
            marginLeft: 6,
            padding: "6px 12px",
            borderRadius: 999,
            border: 0,
            background: themeVar("fg"),
            color: themeVar("bg"),
            fontWeight: 600,
            fontSize: 12,
            boxShadow: hardShadow(accentVar("coral"), 2, 2),
            cursor: "pointer",
            whiteSpace: "nowrap",
          }}
        >
          ＋ Invite
        </button>
      </div>
    </header>
  );
}
