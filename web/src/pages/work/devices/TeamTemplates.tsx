import { useState } from "react";
import { toast } from "sonner";
import { api, type Device, type TeamTemplate } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { useThemeTokens } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav/pageNav";
import { Button } from "../projects/ui";
import { templateTarget } from "./model";

/** One-click mission rooms; a launch opens the mission it created. */
export function TeamTemplates({ templates, devices }: { templates: readonly TeamTemplate[]; devices: readonly Device[] }) {
  const t = useThemeTokens();
  const nav = usePageNav();
  const launch = useMutation(api.teamTemplates.launch);
  const [launching, setLaunching] = useState<string | null>(null);
  if (templates.length === 0) return null;

  const start = async (tpl: TeamTemplate) => {
    if (launching) return;
    setLaunching(tpl.id);
    const target = templateTarget(devices);
    try {
      const answer = await launch({ templateId: tpl.id, title: `${tpl.name}: ${new Date().toLocaleDateString()}`, ...(target ? { targetDeviceId: target } : {}) });
      toast.success(`Launched ${answer.templateName}`);
      nav.openTask(answer.parentId);
    } catch (e) {
      toast.error(callMessage(e, "Failed to launch"));
    } finally {
      setLaunching(null);
    }
  };

  return (
    <section aria-label="Agent team templates" style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft, display: "grid", gap: 8 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
        <div style={{ flex: 1 }}>
          <h2 style={{ margin: 0, fontSize: 14 }}>Agent team templates</h2>
          <div style={{ fontSize: 12, color: t.fgMuted }}>One-click mission rooms with research / implement / review roles</div>
        </div>
        <Button kind="quiet" onClick={() => nav.navigate("workrooms")}>
          Open Workrooms →
        </Button>
      </div>
      <div style={{ display: "flex", gap: 8, flexWrap: "wrap" }}>
        {templates.map((tpl) => (
          <button
            key={tpl.id}
            type="button"
            disabled={launching !== null}
            onClick={() => void start(tpl)}
            style={{ textAlign: "left", font: "inherit", padding: "8px 10px", borderRadius: 10, border: `1px solid ${t.line}`, background: t.bg, color: t.fg, cursor: launching ? "wait" : "pointer", opacity: launching && launching !== tpl.id ? 0.6 : 1, minWidth: 180 }}
          >
            <div style={{ fontWeight: 700, fontSize: 13 }}>
              {tpl.emoji} {tpl.name}
              {launching === tpl.id ? "…" : ""}
            </div>
            <div style={{ fontSize: 12, color: t.fgMuted }}>{tpl.blurb}</div>
          </button>
        ))}
      </div>
    </section>
  );
}
