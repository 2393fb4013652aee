import { useState } from "react";
import { api, type Integration, type SyncRule, runCall, useMutation } from "../../../frame/backend";
import { Button, Checkbox, TextField, askToConfirm } from "../../../frame/design";
import { quickAddTemplates, removeRuleQuestion } from "./model";
import type { PageMessage } from "./useIntegrations";

// The failure's words go to the page's message line, not to a toast.
const toLine = { fallback: "Something went wrong", quiet: true } as const;

/** The integration's sync rules: quick add, a custom rule, switches and removal. */
export function SyncRules({ integration, onMessage }: { integration: Integration; onMessage: (m: PageMessage) => void }) {
  const addRule = useMutation(api.integrations.addSyncRule);
  const toggleRule = useMutation(api.integrations.toggleSyncRule);
  const removeRule = useMutation(api.integrations.removeSyncRule);
  const [open, setOpen] = useState(false);
  const [name, setName] = useState("");
  const [source, setSource] = useState("");
  const [destination, setDestination] = useState("");
  const rules = integration.syncRules ?? [];
  const integrationName = integration.name;

  const add = async (rule: { name: string; source: string; destination: string }, custom: boolean) => {
    const added = await runCall(() => addRule({ integrationName, name: rule.name, source: rule.source, destination: rule.destination }), toLine);
    if (!added.ok) {
      onMessage({ text: `Failed to add rule: ${added.message}`, error: true });
      return;
    }
    if (custom) {
      setName("");
      setSource("");
      setDestination("");
      setOpen(false);
    }
    onMessage({ text: `Rule "${rule.name}" added`, error: false });
  };

  const remove = async (rule: SyncRule) => {
    // A rule's filter cannot be set up again here: ask first.
    if (!(await askToConfirm(removeRuleQuestion(rule)))) return;
    const removed = await runCall(() => removeRule({ integrationName, ruleId: rule.id }), toLine);
    if (!removed.ok) onMessage({ text: `Failed to remove rule: ${removed.message}`, error: true });
  };

  const templates = quickAddTemplates(integrationName, rules);
  return (
    <section className="ig-card ig-col-10" aria-label="Sync Rules">
      <div className="ig-split">
        <h3 className="ig-heading">Sync Rules</h3>
        <Button onClick={() => setOpen((o) => !o)}>{open ? "Cancel" : "+ Add Rule"}</Button>
      </div>
      {open && (
        <div className="ig-col ig-custom">
          {templates.length > 0 && (
            <>
              <div className="ig-caption">Quick Add</div>
              <div className="ig-wrap">
                {templates.map((tp) => (
                  <Button key={`${tp.source}>${tp.destination}`} onClick={() => void add(tp, false)}>
                    {tp.name}
                  </Button>
                ))}
              </div>
            </>
          )}
          <div className="ig-caption">Custom Rule</div>
          <div className="ig-wrap">
            <TextField label="Rule name" hideLabel placeholder="Rule name" value={name} onChange={(e) => setName(e.target.value)} />
            <TextField label="Source" hideLabel placeholder="Source (e.g. slack.messages)" value={source} onChange={(e) => setSource(e.target.value)} />
            <TextField
              label="Destination"
              hideLabel
              placeholder="Dest (e.g. convex.tasks)"
              value={destination}
              onChange={(e) => setDestination(e.target.value)}
            />
            <Button kind="primary" disabled={name === "" || source === "" || destination === ""} onClick={() => void add({ name, source, destination }, true)}>
              Add Custom Rule
            </Button>
          </div>
        </div>
      )}
      {rules.length === 0 ? (
        <div className="ig-muted">No sync rules configured. Click "+ Add Rule" to start syncing data.</div>
      ) : (
        <ul className="ig-rule-list">
          {rules.map((rule) => (
            <li key={rule.id} data-testid={`sync-rule-${rule.id}`} className="ig-rule" data-enabled={rule.enabled}>
              <Checkbox
                hideLabel
                label={`Enable ${rule.name}`}
                checked={rule.enabled}
                onChange={() =>
                  void runCall(() => toggleRule({ integrationName, ruleId: rule.id, enabled: !rule.enabled }), { fallback: "Failed to change the rule" })
                }
              />
              <span className="ig-rule-name">{rule.name}</span>
              <span className="ig-muted">
                {rule.source} → {rule.destination}
              </span>
              {rule.filter !== undefined && rule.filter !== null && <span className="ig-caption">Filter</span>}
              <Button className="ig-remove" title="Remove rule" aria-label={`Remove rule ${rule.name}`} onClick={() => void remove(rule)}>
                ×
              </Button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
