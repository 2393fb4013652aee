import { useEffect, useRef, useState } from "react";
import { api, useMutation, useQuery, runCall } from "../../../frame/backend";
import { Button, LogoMark } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";

// Pre-built agent stacks. The service creates the gstack record on first
// request; this panel asks once each time it is shown.

const GSTACK_SOURCE = "https://github.com/garrytan/gstack";

export function AgentStacksPanel() {
  const skill = useQuery(api.skills.getBySlug, { slug: "gstack" });
  const ensureSkill = useMutation(api.skills.ensureSkill);
  const install = useMutation(api.skills.install);
  const uninstall = useMutation(api.skills.uninstall);
  const asked = useRef(false);
  const [busy, setBusy] = useState<"installing" | "uninstalling" | null>(null);

  useEffect(() => {
    if (skill !== null || asked.current) return;
    asked.current = true;
    // Made in the background on first showing; until the record exists the panel offers nothing to press.
    ensureSkill({ slug: "gstack" }).catch(() => undefined);
  }, [skill, ensureSkill]);

  const installed = skill?.status === "installed";
  const run = async () => {
    if (!skill) return;
    const removing = installed;
    setBusy(removing ? "uninstalling" : "installing");
    await runCall(() => (removing ? uninstall : install)({ skillId: skill._id }), { fallback: removing ? "gstack uninstall failed" : "gstack install failed" });
    setBusy(null);
  };

  return (
    <section className="settings-section" aria-labelledby="ai-stacks-heading">
      <h2 id="ai-stacks-heading">Agent Stacks</h2>
      <p className="settings-lead">Pre-built agent configurations you can install in one click.</p>
      <div className="settings-stack-row">
        <span className="settings-stack-mark" aria-hidden="true">
          🏭
        </span>
        <div className="settings-stack-text">
          <div className="settings-row">
            <strong>gstack</strong>
            <span className="settings-badge" data-tone="none">
              28 skills
            </span>
            <OutsideLink className="settings-link" href={GSTACK_SOURCE}>
              Source
            </OutsideLink>
          </div>
          <p className="settings-muted">Complete software factory: /plan, /review, /qa, /cso, /ship, /deploy, /browse, /retro and more</p>
        </div>
        <Button
          className={installed ? "settings-installed" : undefined}
          kind={installed ? "plain" : "primary"}
          disabled={busy !== null || !skill}
          onClick={() => void run()}
        >
          {busy === "uninstalling" ? "..." : busy === "installing" ? "Installing..." : installed ? "Installed" : "Install"}
        </Button>
      </div>
      <div className="settings-stack-row">
        <span className="settings-stack-mark" aria-hidden="true">
          <LogoMark height={18} />
        </span>
        <div className="settings-stack-text">
          <div className="settings-row">
            <strong>Druvo Default</strong>
            <span className="settings-badge" data-tone="good">
              Active
            </span>
          </div>
          <p className="settings-muted">Dozivudariz, coders, marketer, researcher, support — your current agent setup</p>
        </div>
      </div>
    </section>
  );
}
