import { toast } from "sonner";
import { api, type SupportAutonomy } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { useSignedInArgs } from "../integrations/useSignedInArgs";
import { autonomyLevel, autonomyLevels, autonomyOf, autonomyToast } from "./rulesModel";

// How far the service may answer tickets by itself. The shown level changes
// only when the back end pushes the new setting.
export default function SupportAutonomySelector() {
  const config = useQuery(api.settings.getSupportConfig, useSignedInArgs({}));
  const setAutonomy = useMutation(api.settings.setSupportAutonomy);
  const level = autonomyOf(config);

  const choose = async (next: SupportAutonomy) => {
    if (next === level) return;
    try {
      await setAutonomy({ autonomy: next });
      toast.success(autonomyToast(next));
    } catch (e) {
      toast.error(callMessage(e, "Failed to update"));
    }
  };

  return (
    <section className="sq-card sq-section" data-testid="support-autonomy">
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "center" }}>
        <h3 style={{ margin: 0, fontSize: 14 }}>Automated customer care</h3>
        <span data-testid="autonomy-status" style={{ fontSize: 11, fontWeight: 700, borderRadius: 999, padding: "2px 8px", color: palette.ink, background: level === "off" ? palette.creamDeep : palette.green }}>
          {level === "off" ? "Paused" : "Live"}
        </span>
      </div>
      <div className="sq-tabs" role="group" aria-label="Automation level">
        {autonomyLevels.map((l) => (
          <button key={l.value} type="button" className="sq-tab" aria-pressed={l.value === level} onClick={() => void choose(l.value)}>
            {l.label}
          </button>
        ))}
      </div>
      <p style={{ margin: 0, fontSize: 13 }}>{autonomyLevel(level).text}</p>
      <p className="sq-muted" style={{ margin: 0 }}>
        Answers come from your Knowledge base. {level !== "off" && "Negative-sentiment tickets are always handed to a human for approval."}
      </p>
    </section>
  );
}
