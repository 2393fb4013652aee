import { useEffect, useState } from "react";
import { superagentCli, type SuperagentSkill } from "../../../frame/desktop";
import { callMessage } from "../../../frame/backend";
import { Button, Dialog } from "../../../frame/design";
import { useRuntimeActive } from "../runtime/useRuntimeActive";
import { useRuntimeSection } from "../runtime/useRuntimeSection";
import { plural } from "./model";

const readSkills = () => superagentCli.skillsList();

// The skills installed in the local Duvoviride, read-only.
export function SuperagentSkillsSection() {
  const section = useRuntimeSection<SuperagentSkill[]>(useRuntimeActive(), readSkills);
  const [inspected, setInspected] = useState<SuperagentSkill | null>(null);
  if (!section.shown) return null;
  if (section.loading) return <p className="sk-muted">Loading Hermes-installed skills…</p>;
  const skills = section.value ?? [];
  if (skills.length === 0) return null;
  return (
    <section className="sk-runtime" data-testid="superagent-skills">
      <div className="sk-line">
        <strong>Installed in Duvoviride</strong>
        <span className="sk-mono">✦ Hermes</span>
        <span className="sk-muted">{plural(skills.length, "skill")}</span>
      </div>
      <div className="sk-runtime-list">
        {skills.map((s) => (
          <button key={s.name + s.raw} type="button" className="sk-runtime-skill" onClick={() => setInspected(s)}>
            <span className="sk-dot" title={s.enabled ? "Enabled" : "Disabled"} data-enabled={s.enabled} />
            <strong>{s.name}</strong>
            {s.description && <span className="sk-muted">{s.description}</span>}
            {s.source && <span className="sk-muted">{s.source}</span>}
          </button>
        ))}
      </div>
      <p className="sk-muted">
        These skills run inside Hermes when an agent is routed through Duvoviride. Install or update with <code>hermes skills install &lt;name&gt;</code> until
        Tier 2 ships the in-app browser.
      </p>
      {inspected && <SkillInspectDialog skill={inspected} onClose={() => setInspected(null)} />}
    </section>
  );
}

type Definition = { loading: true } | { loading: false; text: string; failed: boolean };

export function SkillInspectDialog({ skill, onClose }: { skill: SuperagentSkill; onClose(): void }) {
  const [definition, setDefinition] = useState<Definition>({ loading: true });
  useEffect(() => {
    let current = true;
    superagentCli.exec(["skills", "inspect", skill.name], { timeoutMs: 15_000 }).then(
      (r) =>
        current &&
        setDefinition(
          r.exit_code === 0 ? { loading: false, text: r.stdout, failed: false } : { loading: false, text: r.stderr || "skills inspect failed", failed: true },
        ),
      (e: unknown) => current && setDefinition({ loading: false, text: callMessage(e), failed: true }),
    );
    return () => {
      current = false;
    };
  }, [skill.name]);
  return (
    <Dialog bare title={skill.name} onClose={onClose} testId="skill-inspect">
      <h2 className="sk-title">{skill.name}</h2>
      {skill.description && <p className="sk-muted">{skill.description}</p>}
      {definition.loading ? (
        <p className="sk-muted">Loading definition…</p>
      ) : definition.failed ? (
        <p role="alert" className="sk-error">
          {definition.text}
        </p>
      ) : (
        <pre className="sk-pre">{definition.text}</pre>
      )}
      <Button className="sk-button" onClick={onClose}>
        Close
      </Button>
    </Dialog>
  );
}
