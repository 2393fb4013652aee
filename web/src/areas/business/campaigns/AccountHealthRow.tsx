import { useState, type CSSProperties } from "react";
import { api, type AccountHealth, runCall, useMutation, useCall } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import { accountColour, accountLine, failedCall, notWarmed, warmupArgs, warmupChanged, warmupText } from "./model";

// One account's guardrail standing, with its karma and age for the warm-up
// floor. The fields keep what was typed while the record changes underneath.
export function AccountHealthRow({ account: a }: { account: AccountHealth }) {
  const clear = useMutation(api.growthGuardrails.clearAccountFlag);
  const save = useMutation(api.growthGuardrails.setAccountWarmup);
  const [karma, setKarma] = useState(() => warmupText(a.karma));
  const [age, setAge] = useState(() => warmupText(a.accountAgeDays));
  const { busy: saving, run } = useCall();

  const label = a.label || a.platform;
  return (
    <li className="campaigns-account" data-testid="account-health">
      <span className="campaigns-dot" style={{ "--gc-tone": accountColour(a.status) } as CSSProperties} />
      <strong>{label}</strong>
      <span className="campaigns-muted">{accountLine(a)}</span>
      {(a.status === "flagged" || a.status === "cooling") && (
        <Button className="campaigns-button" onClick={() => void runCall(() => clear({ accountId: a.accountId }), failedCall)}>
          clear
        </Button>
      )}
      <label className="campaigns-mini">
        karma
        <TextField label={`karma of ${label}`} hideLabel type="number" value={karma} onChange={(e) => setKarma(e.target.value)} />
      </label>
      <label className="campaigns-mini">
        age (days)
        <TextField label={`age (days) of ${label}`} hideLabel type="number" value={age} onChange={(e) => setAge(e.target.value)} />
      </label>
      <Button
        className="campaigns-button"
        disabled={!warmupChanged(a, karma, age)}
        busy={saving}
        busyLabel="…"
        onClick={() => void run(() => save(warmupArgs(a.accountId, karma, age)), failedCall)}
      >
        Save
      </Button>
      {notWarmed(a) && <span className="campaigns-warn">⚠ not warmed</span>}
    </li>
  );
}
