import { useState } from "react";
import { api, useMutation, useCall } from "../../../frame/backend";
import { Button, Checkbox } from "../../../frame/design";
import { failedCall } from "./model";

// The one-time acknowledgement of the platforms' terms, recorded for the organisation.
export function GrowthTosGate() {
  const acknowledge = useMutation(api.growthCampaigns.acknowledgeGrowthTos);
  const [ticked, setTicked] = useState(false);
  const { busy: saving, run } = useCall();
  return (
    <section className="campaigns-card campaigns-gate" data-testid="growth-tos-gate">
      <h2>⚠️ Before you create a growth campaign</h2>
      <p>
        The Growth Agent acts on <strong>your accounts</strong> across platforms like Reddit, LinkedIn, X and Medium. Automated multi-account promotion can
        violate some platforms&apos; Terms of Service (Reddit is especially strict) and may get accounts rate-limited, shadow-banned or suspended.
      </p>
      <p>
        Druvo provides guardrails — per-platform rate floors, account-health gates, circuit breakers, a global kill-switch, and human approval on the first
        post/reply per account — but <strong>you are responsible for compliance with each platform&apos;s ToS</strong> and for the accounts and content you run
        through it.
      </p>
      <Checkbox
        className="campaigns-check"
        checked={ticked}
        onChange={setTicked}
        label="I understand and accept responsibility for ToS compliance on the accounts I use."
      />
      <Button
        kind="primary"
        className="campaigns-primary"
        disabled={!ticked}
        busy={saving}
        busyLabel="Saving…"
        onClick={() => void run(() => acknowledge({}), failedCall)}
      >
        I understand — continue
      </Button>
    </section>
  );
}
