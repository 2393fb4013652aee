import { useState } from "react";
import type { Skill } from "../../../frame/backend";
import { Button, Chip, DashedDivider, MonoLabel, Sticker, TextField } from "../../../frame/design";
import { BundleCard, SkillCard } from "./SkillCards";
import { CreateAgentDialog, CustomSkillDialog, McpInstallConfirm, SkillDetailDialog } from "./SkillDialogs";
import { SuperagentSkillsSection } from "./SuperagentSkillsSection";
import { headerFigure, skillSections, syncChip } from "./model";
import { useSkillLibrary } from "./useSkillLibrary";
import "./skills.css";

// The organisation's skill catalog: search, install and uninstall (MCP
// server skills after confirming their command), curated bundles, skills
// its agents proposed, and the local runtime's skills below.
export default function SkillLibrary() {
  const lib = useSkillLibrary();
  const [detail, setDetail] = useState<Skill | null>(null);
  const [proposedOpen, setProposedOpen] = useState(false);
  const [customOpen, setCustomOpen] = useState(false);
  const sections = lib.skills ? skillSections(lib.skills) : null;

  const card = (s: Skill) => (
    <SkillCard
      key={s._id}
      skill={s}
      mark={lib.marks[s._id]}
      onOpen={() => setDetail(s)}
      onInstall={() => lib.requestInstall(s)}
      onUninstall={() => lib.uninstall(s)}
    />
  );

  return (
    <div data-testid="page-skills" className="sk-page">
      <header className="sk-head">
        <h1>Skills</h1>
        <Sticker tone="yellow" rotate={-3}>
          <span data-testid="skills-figure">{headerFigure(lib.counted, lib.skills)}</span>
        </Sticker>
        <TextField
          label="Search skills"
          hideLabel
          fieldClassName="sk-search-field"
          className="sk-search"
          type="search"
          placeholder="Search skills…"
          value={lib.search}
          onChange={(e) => lib.setSearch(e.target.value)}
        />
        <Button className="sk-button" title="Pull newly added skills from the Druvo catalog" busy={lib.syncing} busyLabel="Syncing" onClick={lib.sync}>
          Sync
        </Button>
        {lib.syncResult && <Chip tone={lib.syncResult.added > 0 ? "green" : undefined}>{syncChip(lib.syncResult.added)}</Chip>}
        <Button className="sk-button" onClick={() => setCustomOpen(true)}>
          + Create custom skill
        </Button>
      </header>

      {lib.banner && (
        <div className="sk-banner" role="status">
          {lib.banner}
        </div>
      )}

      {!sections ? (
        <section>
          <MonoLabel tone="fg-muted">Loading</MonoLabel>
          <div className="sk-grid">
            {Array.from({ length: 6 }, (_, i) => (
              <div key={i} className="sk-card sk-placeholder" data-testid="skill-placeholder" />
            ))}
          </div>
        </section>
      ) : (
        <>
          {sections.installed.length > 0 && (
            <section aria-label="Installed">
              <h2 className="sk-heading">
                Installed <span className="sk-muted">{sections.installed.length}</span>
              </h2>
              <div className="sk-grid">{sections.installed.map(card)}</div>
            </section>
          )}
          {sections.catalog.length > 0 && (
            <section aria-label="Browse catalog">
              <h2 className="sk-heading">
                Browse catalog <span className="sk-muted">{sections.catalog.length}</span>
              </h2>
              <p className="sk-muted">Skills you can add to your agents. Click Install on any to enable it.</p>
              <div className="sk-grid">{sections.catalog.map(card)}</div>
            </section>
          )}
          <section aria-label="Discover bundles">
            <h2 className="sk-heading">
              Discover bundles{" "}
              <Sticker tone="pink" size={9}>
                CURATED
              </Sticker>
            </h2>
            <p className="sk-muted">One-click capability packs — install a whole stack of skills tuned for a single job.</p>
            {lib.bundles === undefined ? (
              <div className="sk-grid">
                {[0, 1, 2].map((i) => (
                  <div key={i} className="sk-card sk-placeholder" />
                ))}
              </div>
            ) : lib.bundles.length === 0 ? (
              <p className="sk-muted">No bundles published yet.</p>
            ) : (
              <div className="sk-grid">
                {lib.bundles.map((b) => (
                  <BundleCard key={b.id} bundle={b} busy={lib.bundleBusy === b.id} onInstall={() => lib.installPack(b)} />
                ))}
              </div>
            )}
          </section>
          {sections.proposed.length > 0 && (
            <section aria-label="Proposed by your agents">
              <Button kind="quiet" className="sk-heading sk-toggle" aria-expanded={proposedOpen} onClick={() => setProposedOpen((o) => !o)}>
                {proposedOpen ? "▾" : "▸"} Proposed by your agents{" "}
                <Sticker tone="lilac" size={9}>
                  {sections.proposed.length} PENDING
                </Sticker>
              </Button>
              {proposedOpen && <div className="sk-grid">{sections.proposed.map(card)}</div>}
            </section>
          )}
          <DashedDivider>Local runtime</DashedDivider>
          <SuperagentSkillsSection />
        </>
      )}

      {detail && (
        <SkillDetailDialog
          skill={detail}
          onClose={() => setDetail(null)}
          onToggle={() => lib.toggle(detail)}
          onUninstall={() => {
            lib.uninstall(detail);
            setDetail(null);
          }}
          onInstall={() => {
            lib.requestInstall(detail);
            setDetail(null);
          }}
        />
      )}
      {lib.confirming && <McpInstallConfirm skill={lib.confirming} onConfirm={lib.confirmInstall} onCancel={lib.cancelInstall} />}
      {lib.agentDialog && <CreateAgentDialog dialog={lib.agentDialog} onChange={lib.editAgent} onSubmit={lib.submitAgent} onClose={lib.closeAgent} />}
      {customOpen && <CustomSkillDialog onClose={() => setCustomOpen(false)} />}
    </div>
  );
}
