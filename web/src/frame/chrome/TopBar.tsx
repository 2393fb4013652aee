import "./chrome.css";
import { screenLabel } from "../nav";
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

/** A glyph button named by its label; a badge's number is read with it ("Improvements, 5 pending"). */
function TopBarButton({ glyph, label, badge, onClick }: { glyph: string; label: string; badge?: number; onClick: () => void }) {
  const counted = badge !== undefined && badge > 0;
  return (
    <button type="button" title={label} aria-label={counted ? `${label}, ${badge} pending` : label} onClick={onClick} className="druvo-topbar-button">
      {glyph}
      {counted && (
        <span data-testid={`topbar-badge-${label}`} className="druvo-topbar-badge">
          {badge}
        </span>
      )}
    </button>
  );
}

export function TopBar(props: TopBarProps) {
  const { active, dark, setDark, orgLabel, onOpenCommand, onOpenSettings, onOpenImprovements, onInvite, improvementsCount } = props;
  return (
    <header tabIndex={-1} data-shell-region="topbar" data-testid="topbar" className="druvo-topbar">
      <div className="druvo-topbar-trail">
        <span className="druvo-topbar-caption">WORKSPACE</span>
        <span className="druvo-topbar-muted">/</span>
        <span className="druvo-topbar-square" />
        <span className="druvo-topbar-org">{orgLabel}</span>
        <span className="druvo-topbar-muted">/</span>
        <span data-testid="screen-label" className="druvo-topbar-screen">
          {screenLabel(active)}
        </span>
      </div>
      <button type="button" data-testid="command-pill" onClick={onOpenCommand} className="druvo-command-pill">
        <span>⌕</span>
        <span className="druvo-command-pill-text">Ask, search or run anything…</span>
        <span className="druvo-command-pill-key">⌘K</span>
      </button>
      <div className="druvo-topbar-actions">
        <TopBarButton glyph="⇪" label="Share" onClick={() => void shareCurrentLink()} />
        <TopBarButton glyph="✦" label="Improvements" badge={improvementsCount} onClick={onOpenImprovements} />
        <TopBarButton glyph="⚙" label="Settings" onClick={onOpenSettings} />
        <span className="druvo-topbar-rule" />
        <ThemeToggle dark={dark} setDark={setDark} size={30} title="Theme" />
        <button type="button" title="Invite teammates" onClick={onInvite} className="druvo-topbar-invite">
          ＋ Invite
        </button>
      </div>
    </header>
  );
}
