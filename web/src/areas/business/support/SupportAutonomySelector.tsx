import { api, type SupportAutonomy, runCall, useMutation, useQuery, useSignedInArgs } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { autonomyLevel, autonomyLevels, autonomyOf, autonomyToast } from "./rulesModel";

// How far the service may answer tickets by itself. The shown level changes
// only when the back end pushes the new setting.
export default function SupportAutonomySelector() {
  const config = useQuery(api.settings.getSupportConfig, useSignedInArgs({}));
  const setAutonomy = useMutation(api.settings.setSupportAutonomy);
  const level = autonomyOf(config);

  const choose = (next: SupportAutonomy) => {
    if (next === level) return;
    void runCall(() => setAutonomy({ autonomy: next }), { fallback: "Failed to update", success: autonomyToast(next) });
  };

  return (
    <section className="support-card support-section" data-testid="support-autonomy">
      <div className="support-head">
        <h3>Automated customer care</h3>
        <span data-testid="autonomy-status" className="support-live" data-live={level !== "off"}>
          {level === "off" ? "Paused" : "Live"}
        </span>
      </div>
      <div className="support-tabs" role="group" aria-label="Automation level">
        {autonomyLevels.map((l) => (
          <Button key={l.value} className="support-tab" aria-pressed={l.value === level} onClick={() => choose(l.value)}>
            {l.label}
          </Button>
        ))}
      </div>
      <p className="support-text">{autonomyLevel(level).text}</p>
      <p className="support-muted support-note">
        Answers come from your Knowledge base. {level !== "off" && "Negative-sentiment tickets are always handed to a human for approval."}
      </p>
    </section>
  );
}
