import type { CSSProperties } from "react";
import { Button, Chip, Sticker } from "../../../frame/design";
import type { Skill, SkillBundle } from "../../../frame/backend";
import { bundleBand, bundleSkillChip } from "./model";
import type { Mark } from "./useSkillLibrary";

export function VerifiedBadge({ skill }: { skill: Skill }) {
  if (skill.source !== "official") return null;
  return (
    <span className="sk-verified" title="Verified" aria-label="Verified">
      ✓
    </span>
  );
}

interface CardProps {
  skill: Skill;
  mark: Mark | undefined;
  onOpen(): void;
  onInstall(): void;
  onUninstall(): void;
}

/** What a skill card's main control reads after the name: its state and category. */
function skillState(skill: Skill): string {
  const state = skill.status === "installed" ? "installed" : skill.status === "disabled" ? "disabled" : "not installed";
  return [skill.source === "official" ? "verified" : undefined, state, skill.category && `#${skill.category}`].filter(Boolean).join(", ");
}

// One skill of a section; a click outside its action opens the detail dialog,
// and so does its name, the card's main control, from the keyboard.
export function SkillCard({ skill, mark, onOpen, onInstall, onUninstall }: CardProps) {
  const installed = skill.status === "installed" || skill.status === "disabled";
  return (
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- the card's click mirrors its name's button
    <div className="sk-card sk-shadow" data-testid="skill-card" data-composite-card data-slug={skill.slug} onClick={onOpen}>
      <div className="sk-card-head">
        <span className="sk-icon">{skill.icon}</span>
        {/* Its press reaches the card's own click, which opens the skill. */}
        <button type="button" className="druvo-card-open">
          <strong className="sk-name">{skill.displayName ?? skill.slug}</strong>
          <span className="druvo-visually-hidden">, {skillState(skill)}</span>
        </button>
        <VerifiedBadge skill={skill} />
        {installed && (
          <span className="sk-hover-sticker">
            <Sticker tone={skill.status === "installed" ? "green" : "amber"} size={9} rotate={3}>
              {skill.status === "installed" ? "INSTALLED" : "DISABLED"}
            </Sticker>
          </span>
        )}
      </div>
      {skill.category && <span className="sk-muted">#{skill.category}</span>}
      <p className="sk-desc">{skill.description}</p>
      <div className="sk-tags">
        {(skill.tags ?? []).slice(0, 4).map((tag) => (
          <Chip key={tag}>#{tag}</Chip>
        ))}
      </div>
      {/* eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- keeps the action's presses from opening the card */}
      <div className="sk-card-action" onClick={(e) => e.stopPropagation()}>
        {mark ? (
          <span className="sk-muted">{mark === "installing" ? "…install" : "…remove"}</span>
        ) : installed ? (
          <Button className="sk-kebab" title="Uninstall" aria-label="Uninstall" onClick={onUninstall}>
            ⋮
          </Button>
        ) : (
          <Button className="sk-button" onClick={onInstall}>
            Install
          </Button>
        )}
      </div>
    </div>
  );
}

export function BundleCard({ bundle, busy, onInstall }: { bundle: SkillBundle; busy: boolean; onInstall(): void }) {
  const soon = bundle.skillCount === 0;
  return (
    <div className="sk-card sk-shadow sk-bundle" data-testid="bundle-card">
      <div className={`sk-band ${bundle.gradient}`} style={{ "--band": bundleBand(bundle.gradient) } as CSSProperties}>
        {bundle.isVerified && <span className="sk-mono">★ VERIFIED</span>}
        <strong>{bundle.name}</strong>
      </div>
      <p className="sk-desc">{bundle.description}</p>
      <div className="sk-line sk-muted">
        <span className="sk-initial">{bundle.authorName.slice(0, 1).toUpperCase()}</span>
        {bundle.authorName} · {bundle.authorRole}
      </div>
      <div className="sk-line">
        {soon ? (
          <Chip>COMING SOON</Chip>
        ) : (
          <>
            <Chip>{bundleSkillChip(bundle.skillCount)}</Chip>
            {bundle.installedCount > 0 && <Chip tone="green">{bundle.installedCount} ON</Chip>}
          </>
        )}
        <Button className="sk-button sk-push" disabled={soon} busy={busy} busyLabel="Installing…" onClick={onInstall}>
          Install bundle
        </Button>
      </div>
    </div>
  );
}
