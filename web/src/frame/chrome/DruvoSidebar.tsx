import type { CSSProperties } from "react";
import "./chrome.css";
import { LogoMark, StatusDot, Sticker, Menu, accentVar, dataTone } from "../design";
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
    <button type="button" data-sidebar-item={item.id} aria-current={active ? "page" : undefined} onClick={onClick} className="druvo-sidebar-item">
      {active && <span className="druvo-sidebar-mark" />}
      <span className="druvo-sidebar-glyph">{item.glyph}</span>
      <span className="druvo-sidebar-label">{item.label}</span>
      {item.sticker && (
        <Sticker size={9} rotate={-4}>
          {item.sticker}
        </Sticker>
      )}
      {hasCount && (
        <span
          data-testid={`sidebar-count-${item.id}`}
          className={item.dotC ? "druvo-sidebar-count druvo-sidebar-count-hot" : "druvo-sidebar-count"}
          style={item.dotC ? ({ "--tone": item.dotC } as CSSProperties) : undefined}
        >
          {item.count}
        </span>
      )}
      {!hasCount && !item.sticker && item.shortcut && <span className="druvo-sidebar-shortcut">{item.shortcut}</span>}
    </button>
  );
}

function StatusRow({ dot, k, v }: { dot: string; k: string; v: string }) {
  return (
    <div className="druvo-sidebar-status-row">
      <StatusDot style={dataTone(dot)} size={6} />
      <span className="druvo-sidebar-status-key">{k}</span>
      <span className="druvo-sidebar-status-value">{v}</span>
    </div>
  );
}

const on = accentVar("green");
const off = accentVar("coral");

export function DruvoSidebar(props: DruvoSidebarProps) {
  const { active, setActive, dark, setDark, onNewThread, counts, status, user, isAdmin, isOwner, onSignOut } = props;
  const groups = visibleGroups(sidebarGroups(counts), isAdmin, isOwner);

  const signOut = () => {
    if (onSignOut) onSignOut();
    else console.warn("[DruvoSidebar] onSignOut not wired");
  };

  return (
    <aside tabIndex={-1} data-shell-region="sidebar" data-testid="sidebar" className="druvo-sidebar">
      <div className="druvo-sidebar-head">
        <div className="druvo-sidebar-brand">
          <LogoMark height={24} />
          <NotificationBell />
        </div>
        <button type="button" className="druvo-sidebar-new" onClick={() => (onNewThread ? onNewThread() : setActive("ask"))}>
          <span>＋</span>
          <span className="druvo-sidebar-new-label">New thread</span>
          <span className="druvo-sidebar-new-key">⌘N</span>
        </button>
      </div>

      <nav className="druvo-sidebar-nav">
        {groups.map((g) => (
          <div key={g.label} data-sidebar-group={g.label} className="druvo-sidebar-group">
            <div className="druvo-sidebar-group-label">{g.label}</div>
            {g.items.map((item) => (
              <ItemRow key={item.id} item={item} active={item.id === active} onClick={() => setActive(item.id)} />
            ))}
          </div>
        ))}
      </nav>

      <div data-testid="sidebar-status" className="druvo-sidebar-status">
        <StatusRow dot={on} k="AGENTS" v={`${status.agentsOnline} ONLINE`} />
        <StatusRow dot={accentVar("amber")} k="TASKS" v={`${status.tasksActive} ACTIVE`} />
        <StatusRow dot={status.systemOnline ? on : off} k="SYSTEM" v={status.systemOnline ? "ONLINE" : "OFFLINE"} />
        <StatusRow dot={status.executorConnected ? on : off} k="EXECUTOR" v={status.executorConnected ? "CONNECTED" : "OFFLINE"} />
      </div>

      <div className="druvo-sidebar-foot">
        <ThemeToggle dark={dark} setDark={setDark} size={28} title="Toggle theme" />
        <Menu
          bareButton
          buttonProps={{ title: "Account menu", className: "druvo-sidebar-account" }}
          button={
            <>
              <span className="druvo-sidebar-avatar" aria-hidden="true">
                {user.initial}
              </span>
              <span className="druvo-sidebar-who">
                <span className="druvo-sidebar-name">{user.name}</span>
                <span className="druvo-sidebar-org">{user.org}</span>
              </span>
              <span className="druvo-sidebar-arrows" aria-hidden="true">
                ⇅
              </span>
            </>
          }
          menuLabel="Account menu"
          menuClassName="druvo-sidebar-menu"
          header={
            user.email ? (
              <div className="druvo-sidebar-menu-who">
                <div className="druvo-sidebar-menu-name">{user.name}</div>
                <div className="druvo-sidebar-menu-email">{user.email}</div>
              </div>
            ) : null
          }
          items={[
            {
              label: (
                <>
                  <span>⚙</span> Settings
                </>
              ),
              className: "druvo-menu-entry",
              onSelect: () => setActive("settings"),
            },
            { separator: true, className: "druvo-sidebar-menu-rule" },
            {
              label: (
                <>
                  <span>↶</span> Sign out
                </>
              ),
              className: "druvo-menu-entry druvo-menu-entry-danger",
              onSelect: signOut,
            },
          ]}
        />
      </div>
    </aside>
  );
}
