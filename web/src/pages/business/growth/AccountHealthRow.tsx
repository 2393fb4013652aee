import { useState } from "react";
import { toast } from "sonner";
import { api, type AccountHealth } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { accountColour, accountLine, notWarmed, warmupArgs, warmupChanged, warmupText } from "./model";

// One account's guardrail standing, with its karma and age for the warm-up
// floor. The fields keep what was typed while the record changes underneath.
export function AccountHealthRow({ account: a }: { account: AccountHealth }) {
  const clear = useMutation(api.growthGuardrails.clearAccountFlag);
  const save = useMutation(api.growthGuardrails.setAccountWarmup);
  const [karma, setKarma] = useState(() => warmupText(a.karma));
  const [age, setAge] = useState(() => warmupText(a.accountAgeDays));
  const [saving, setSaving] = useState(false);
  const failed = (e: unknown) => toast.error(`Failed: ${callMessage(e)}`);

  async function submit() {
    setSaving(true);
    try {
      await save(warmupArgs(a.accountId, karma, age));
    } catch (e) {
      failed(e);
    } finally {
      setSaving(false);
    }
  }

  const label = a.label || a.platform;
  return (
    <li className="gc-account" data-testid="account-health">
      <span className="gc-dot" style={{ background: accountColour(a.status) }} />
      <strong>{label}</strong>
      <span className="gc-muted">{accountLine(a)}</span>
      {(a.status === "flagged" || a.status === "cooling") && (
        <button type="button" className="gc-button" onClick={() => clear({ accountId: a.accountId }).catch(failed)}>clear</button>
      )}
      <label className="gc-mini">
        karma
        <input type="number" aria-label={`karma of ${label}`} value={karma} onChange={(e) => setKarma(e.target.value)} />
      </label>
      <label className="gc-mini">
        age (days)
        <input type="number" aria-label={`age (days) of ${label}`} value={age} onChange={(e) => setAge(e.target.value)} />
      </label>
      <button type="button" className="gc-button" disabled={saving || !warmupChanged(a, karma, age)} onClick={() => void submit()}>
        {saving ? "…" : "Save"}
      </button>
      {notWarmed(a) && <span className="gc-warn">⚠ not warmed</span>}
    </li>
  );
}
