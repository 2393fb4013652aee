import { useEffect, useRef, useState } from "react";
import "./chrome.css";
import { LogoMark, StatusDot, Sticker } from "../design/atoms";
import { hardShadow, palette } from "../design/palette";
import { accentVar, themeVar, useThemeTokens, type ThemeTokens } from "../design/theme";
import type { SidebarCounts, SidebarStatus, SidebarUser } from "./sidebarItems";
import { NotificationBell } from "./NotificationBell";
import { sidebarGroups, visibleGroups, type SidebarItem } from "./sidebarItems";
import { ThemeToggle } from "./ThemeToggle";

export interface DruvoSidebarProps {
  active: string;
  setActive: (item: string) => void;
  dark: boolean;
  setDark: (dark: boolean) => void;
  onNewThread?: () => void;
  counts: SidebarCounts;
  status: SidebarStatus;
  user: SidebarUser;
  isAdmin: boolean;
  isOwner: boolean;
  onSignOut?: () => void;
}

function ItemRow({ item, active, onClick }: { item: SidebarItem; active: boolean; onClick: () => void }) {
  const hasCount = item.count !== undefined;
  return (
    <button
      type="button"
      data-sidebar-item={item.id}
      aria-current={active ? "page" : undefined}
      onClick={onClick}
      className="druvo-sidebar-item"
      style={{
        position: "relative",
        display: "flex",
        alignItems: "center",
        gap: 8,
        width: "100%",
        padding: "6px 10px",
        borderRadius: 8,
        border: `1px solid ${active ? themeVar("line") : "transparent"}`,
        color: active ? themeVar("fg") : themeVar("fgSoft"),
        fontWeight: active ? 600 : 400,
        fontFamily: palette.sans,
        fontSize: 13,
        textAlign: "left",
        cursor: "pointer",
      }}
    >
      {active && (
        <span style={{ position: "absolute", left: -1, top: 6, bottom: 6, width: 3, borderRadius: 2, background: accentVar("coral") }} />
      )}
      <span style={{ width: 18, textAlign: "center", color: active ? accentVar("coral") : undefined }}>{item.glyph}</span>
      <span style={{ flex: 1 }}>{item.label}</span>
      {item.sticker && (
        <Sticker size={9} rotate={-4}>
          {item.sticker}
        </Sticker>
      )}
      {hasCount && (
        <span
          data-testid={`sidebar-count-${item.id}`}
          className={item.dotC ? "druvo-sidebar-count-hot" : undefined}
          style={{
            fontFamily: palette.mono,
            fontSize: 10,
            fontWeight: 600,
            color: item.dotC ?? themeVar("fgMuted"),
            padding: item.dotC ? "1px 6px" : undefined,
            borderRadius: 999,
          }}
        >
          {item.count}
        </span>
      )}
      {!hasCount && !item.sticker && item.shortcut && (
        <span style={{ fontFamily: palette.mono, fontSize: 10, opacity: 0.5 }}>{item.shortcut}</span>
      )}
    </button>
  );
}

function StatusRow({ dot, k, v, t }: { dot: string; k: string; v: string; t: ThemeTokens }) {
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 6 }}>
      <StatusDot c={dot} size={6} t={t} />
      <span style={{ opacity: 0.7 }}>{k}</span>
      <span style={{ color: themeVar("fg"), fontWeight: 600 }}>{v}</span>
    </div>
  );
}

export function DruvoSidebar(props: DruvoSidebarProps) {
  const { active, setActive, dark, setDark, onNewThread, counts, status, user, isAdmin, isOwner, onSignOut } = props;
  const t = useThemeTokens(dark);
  const [menuOpen, setMenuOpen] = useState(false);
  const footRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!menuOpen) return;
    const onDown = (e: MouseEvent) => {
      if (footRef.current && !footRef.current.contains(e.target as Node)) setMenuOpen(false);
    };
    document.addEventListener("mousedown", onDown);
    return () => document.removeEventListener("mousedown", onDown);
  }, [menuOpen]);

  const groups = visibleGroups(sidebarGroups(counts), isAdmin, isOwner);

  const signOut = () => {
    setMenuOpen(false);
    if (onSignOut) onSignOut();
    else console.warn("[DruvoSidebar] onSignOut not wired");
  };

  return (
    <aside
      data-testid="sidebar"
      style={{
        width: 248,
        flexShrink: 0,
        height: "100%",
        display: "flex",
        flexDirection: "column",
        background: themeVar("bgSoft"),
        borderRight: `1px solid ${themeVar("line")}`,
        color: themeVar("fg"),
        fontFamily: palette.sans,
        boxSizing: "border-box",
      }}
    >
      <div style={{ padding: "14px 14px 10px" }}>
        <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between" }}>
          <LogoMark height={24} />
          <NotificationBell />
        </div>
        <button
          type="button"
          onClick={() => (onNewThread ? onNewThread() : setActive("ask"))}
          style={{
            marginTop: 12,
            width: "100%",
            display: "flex",
            alignItems: "center",
            gap: 8,
            padding: "8px 12px",
            background: themeVar("fg"),
            color: themeVar("bg"),
            border: "none",
            borderRadius: 10,
            fontWeight: 600,
            fontSize: 13,
            boxShadow: hardShadow(accentVar("coral"), 3, 3),
            cursor: "pointer",
          }}
        >
          <span>＋</span>
          <span style={{ flex: 1, textAlign: "left" }}>New thread</span>
          <span style={{ fontFamily: palette.mono, fontSize: 10, opacity: 0.7 }}>⌘N</span>
        </button>
      </div>

      <nav style={{ flex: 1, overflowY: "auto", padding: "4px 10px" }}>
        {groups.map((g) => (
          <div key={g.label} data-sidebar-group={g.label} style={{ marginBottom: 12 }}>
            <div
              style={{
                fontFamily: palette.mono,
                fontSize: 10,
                textTransform: "uppercase",
                letterSpacing: 1.4,
                fontWeight: 600,
                color: themeVar("fgMuted"),
                padding: "6px 10px 4px",
              }}
            >
              {g.label}
            </div>
            {g.items.map((item) => (
              <ItemRow key={item.id} item={item} active={item.id === active} onClick={() => setActive(item.id)} />
            ))}
          </div>
        ))}
      </nav>

      <div
        data-testid="sidebar-status"
        style={{
          fontFamily: palette.mono,
          fontSize: 10,
          color: themeVar("fgSoft"),
          padding: "10px 16px",
          borderTop: `1px dashed ${themeVar("line")}`,
          display: "grid",
          gap: 4,
        }}
      >
        <StatusRow dot={palette.green} k="AGENTS" v={`${status.agentsOnline} ONLINE`} t={t} />
        <StatusRow dot={palette.amber} k="TASKS" v={`${status.tasksActive} ACTIVE`} t={t} />
        <StatusRow dot={status.systemOnline ? palette.green : palette.coral} k="SYSTEM" v={status.systemOnline ? "ONLINE" : "OFFLINE"} t={t} />
        <StatusRow
          dot={status.executorConnected ? palette.green : palette.coral}
          k="EXECUTOR"
          v={status.executorConnected ? "CONNECTED" : "OFFLINE"}
          t={t}
        />
      </div>

      <div ref={footRef} style={{ position: "relative", display: "flex", alignItems: "center", gap: 8, padding: "10px 12px", borderTop: `1px solid ${themeVar("line")}` }}>
        <ThemeToggle dark={dark} setDark={setDark} size={28} title="Toggle theme" />
        <button
          type="button"
          title="Account menu"
          aria-label="Account menu"
          onClick={() => setMenuOpen((o) => !o)}
          style={{ flex: 1, display: "flex", alignItems: "center", gap: 8, background: "transparent", border: "none", color: themeVar("fg"), cursor: "pointer", padding: 0, minWidth: 0 }}
        >
          <span
            style={{
              width: 28,
              height: 28,
              borderRadius: "50%",
              background: accentVar("blue"),
              color: "var(--druvo-on-strong)",
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              fontWeight: 700,
              fontSize: 13,
              flexShrink: 0,
            }}
          >
            {user.initial}
          </span>
          <span style={{ flex: 1, minWidth: 0, textAlign: "left" }}>
            <span style={{ display: "block", fontSize: 12, fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>{user.name}</span>
            <span style={{ display: "block", fontFamily: palette.mono, fontSize: 9, color: themeVar("fgMuted"), textTransform: "uppercase", letterSpacing: 1 }}>{user.org}</span>
          </span>
          <span style={{ color: themeVar("fgMuted") }}>⇅</span>
        </button>
        {menuOpen && (
          <div
            role="menu"
            style={{
              position: "absolute",
              left: 10,
              right: 10,
              bottom: "calc(100% + 4px)",
              background: themeVar("bg"),
              border: `1px solid ${themeVar("border")}`,
              borderRadius: 10,
              boxShadow: hardShadow(accentVar("coral"), 3, 3),
              padding: 4,
              zIndex: 40,
            }}
          >
            {user.email && (
              <div style={{ padding: "8px 10px", borderBottom: `1px solid ${themeVar("line")}` }}>
                <div style={{ fontSize: 12, fontWeight: 600 }}>{user.name}</div>
                <div style={{ fontSize: 11, color: themeVar("fgMuted") }}>{user.email}</div>
              </div>
            )}
            <button
              type="button"
              role="menuitem"
              className="druvo-menu-entry"
              onClick={() => {
                setMenuOpen(false);
                setActive("settings");
              }}
              style={{ ["--hover" as string]: themeVar("bgSoft"), color: themeVar("fg") }}
            >
              <span>⚙</span> Settings
            </button>
            <div style={{ height: 1, background: themeVar("line"), margin: "4px 0" }} />
            <button
              type="button"
              role="menuitem"
              className="druvo-menu-entry"
              onClick={signOut}
              style={{ ["--hover" as string]: "color-mix(in srgb, var(--druvo-coral) 8%, transparent)", color: accentVar("coral"), fontWeight: 600 }}
            >
              <span>↶</span> Sign out
            </button>
          </div>
        )}
      </div>
    </aside>
  );
}
