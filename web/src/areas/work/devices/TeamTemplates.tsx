import { useState } from "react";
import { api, type Device, type TeamTemplate, runCall, useMutation } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { templateTarget } from "./model";

/** One-click mission rooms; a launch opens the mission it created. */
export function TeamTemplates({ templates, devices }: { templates: readonly TeamTemplate[]; devices: readonly Device[] }) {
  const nav = usePageNav();
  const launch = useMutation(api.teamTemplates.launch);
  const [launching, setLaunching] = useState<string | null>(null);
  if (templates.length === 0) return null;

  const start = async (tpl: TeamTemplate) => {
    if (launching) return;
    setLaunching(tpl.id);
    const target = templateTarget(devices);
    const launched = await runCall(
      () => launch({ templateId: tpl.id, title: `${tpl.name}: ${new Date().toLocaleDateString()}`, ...(target ? { targetDeviceId: target } : {}) }),
      {
        fallback: "Failed to launch",
        success: (answer) => `Launched ${answer.templateName}`,
      },
    );
    if (launched.ok) nav.openTask(launched.value.parentId);
    setLaunching(null);
  };

  return (
    <section aria-label="Agent team templates" className="dv-panel dv-stack">
      <div className="dv-templates-head">
        <div className="dv-grow">
          <h2>Agent team templates</h2>
          <div className="dv-small dv-muted">One-click mission rooms with research / implement / review roles</div>
        </div>
        <Button emphasis="soft" kind="quiet" onClick={() => nav.navigate("workrooms")}>
          Open Workrooms →
        </Button>
      </div>
      <div className="dv-buttons dv-gap-8">
        {templates.map((tpl) => (
          <Button
            key={tpl.id}
            className="dv-template"
            disabled={launching !== null}
            data-other={launching !== null && launching !== tpl.id}
            onClick={() => void start(tpl)}
          >
            <div className="dv-template-name">
              {tpl.emoji} {tpl.name}
              {launching === tpl.id ? "…" : ""}
            </div>
            <div className="dv-small dv-muted">{tpl.blurb}</div>
          </Button>
        ))}
      </div>
    </section>
  );
}
