import { Chip, hardShadow, palette, Sticker, type ThemeTokens } from "../../../frame/design";
import type { Skill, SkillBundle } from "../../../frame/backend/api";
import { bundleBand, bundleSkillChip } from "./model";
import type { Mark } from "./useSkillLibrary";

export function VerifiedBadge({ skill }: { skill: Skill }) {
  if (skill.source !== "official") return null;
  return (
    <span className="sk-verified" title="Verified" aria-label="Verified" style={{ background: palette.blue, color: palette.cream }}>
      ✓
    </span>
  );
}

interface CardProps {
  skill: Skill;
  mark: Mark | undefined;
  t: ThemeTokens;
  onOpen(): void;
  onInstall(): void;
  onUninstall(): void;
}

// One skill of a section; a click outside its action opens the detail dialog.
export function SkillCard({ skill, mark, t, onOpen, onInstall, onUninstall }: CardProps) {
  const installed = skill.status === "installed" || skill.status === "disabled";
  return (
    <div
      className="sk-card"
      data-testid="skill-card"
      data-slug={skill.slug}
      role="button"
      tabIndex={0}
      aria-label={skill.displayName ?? skill.slug}
      onClick={onOpen}
      onKeyDown={(e) => e.key === "Enter" && e.target === e.currentTarget && onOpen()}
      style={{ boxShadow: hardShadow(t.line, 3, 3) }}
    >
      <div className="sk-card-head">
        <span className="sk-icon">{skill.icon}</span>
        <strong className="sk-name">{skill.displayName ?? skill.slug}</strong>
        <VerifiedBadge skill={skill} />
        {installed && (
          <span className="sk-hover-sticker">
            <Sticker bg={skill.status === "installed" ? palette.green : palette.amber} size={9} rotate={3}>
              {skill.status === "installed" ? "INSTALLED" : "DISABLED"}
            </Sticker>
          </span>
        )}
      </div>
      {skill.category && <span className="sk-muted">#{skill.category}</span>}
      <p className="sk-desc">{skill.description}</p>
      <div className="sk-tags">
        {(skill.tags ?? []).slice(0, 4).map((tag) => (
          <Chip key={tag} t={t}>#{tag}</Chip>
        ))}
      </div>
      <div className="sk-card-action" onClick={(e) => e.stopPropagation()}>
        {mark ? (
          <span className="sk-muted">{mark === "installing" ? "…install" : "…remove"}</span>
        ) : installed ? (
          <button type="button" className="sk-kebab" title="Uninstall" aria-label="Uninstall" onClick={onUninstall}>⋮</button>
        ) : (
          <button type="button" className="sk-button" onClick={onInstall}>Install</button>
        )}
      </div>
    </div>
  );
}

export function BundleCard({ bundle, busy, t, onInstall }: { bundle: SkillBundle; busy: boolean; t: ThemeTokens; onInstall(): void }) {
  const soon = bundle.skillCount === 0;
  return (
    <div className="sk-card sk-bundle" data-testid="bundle-card" style={{ boxShadow: hardShadow(t.line, 3, 3) }}>
      <div className={`sk-band ${bundle.gradient}`} style={{ background: bundleBand(bundle.gradient), color: palette.ink }}>
        {bundle.isVerified && <span className="sk-mono">★ VERIFIED</span>}
        <strong>{bundle.name}</strong>
      </div>
      <p className="sk-desc">{bundle.description}</p>
      <div className="sk-line sk-muted">
        <span className="sk-initial" style={{ background: palette.lilac, color: palette.ink }}>{bundle.authorName.slice(0, 1).toUpperCase()}</span>
        {bundle.authorName} · {bundle.authorRole}
      </div>
      <div className="sk-line">
        {soon ? (
          <Chip t={t}>COMING SOON</Chip>
        ) : (
          <>
            <Chip t={t}>{bundleSkillChip(bundle.skillCount)}</Chip>
            {bundle.installedCount > 0 && <Chip t={t} bg={palette.green} fg={palette.ink}>{bundle.installedCount} ON</Chip>}
          </>
        )}
        <button type="button" className="sk-button sk-push" disabled={soon || busy} onClick={onInstall}>
          {busy ? "Installing…" : "Install bundle"}
        </button>
      </div>
    </div>
  );
}
