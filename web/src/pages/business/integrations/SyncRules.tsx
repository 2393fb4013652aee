import { useState } from "react";
import { api, type Integration, type SyncRule } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { themeVar } from "../../../frame/design";
import { messageOf, quickAddTemplates, removeRuleQuestion } from "./model";
import type { PageMessage } from "./useIntegrations";
import { Button, caption, card, heading, muted, TextInput } from "./ui";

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
    try {
      await addRule({ integrationName, name: rule.name, source: rule.source, destination: rule.destination });
      if (custom) {
        setName("");
        setSource("");
        setDestination("");
        setOpen(false);
      }
      onMessage({ text: `Rule "${rule.name}" added`, error: false });
    } catch (e) {
      onMessage({ text: `Failed to add rule: ${messageOf(e, String(e))}`, error: true });
    }
  };

  const remove = async (rule: SyncRule) => {
    // A rule's filter cannot be set up again here: ask first.
    if (!window.confirm(removeRuleQuestion(rule))) return;
    try {
      await removeRule({ integrationName, ruleId: rule.id });
    } catch (e) {
      onMessage({ text: `Failed to remove rule: ${messageOf(e, String(e))}`, error: true });
    }
  };

  const templates = quickAddTemplates(integrationName, rules);
  return (
    <section style={{ ...card, display: "flex", flexDirection: "column", gap: 10 }} aria-label="Sync Rules">
      <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between" }}>
        <h3 style={heading}>Sync Rules</h3>
        <Button onClick={() => setOpen((o) => !o)}>{open ? "Cancel" : "+ Add Rule"}</Button>
      </div>
      {open && (
        <div style={{ display: "flex", flexDirection: "column", gap: 8, padding: 10, border: `1px dashed ${themeVar("line")}`, borderRadius: 8 }}>
          {templates.length > 0 && (
            <>
              <div style={caption}>Quick Add</div>
              <div style={{ display: "flex", flexWrap: "wrap", gap: 6 }}>
                {templates.map((tp) => (
                  <Button key={`${tp.source}>${tp.destination}`} onClick={() => void add(tp, false)}>
                    {tp.name}
                  </Button>
                ))}
              </div>
            </>
          )}
          <div style={caption}>Custom Rule</div>
          <div style={{ display: "flex", flexWrap: "wrap", gap: 6 }}>
            <TextInput placeholder="Rule name" value={name} onChange={(e) => setName(e.target.value)} />
            <TextInput placeholder="Source (e.g. slack.messages)" value={source} onChange={(e) => setSource(e.target.value)} />
            <TextInput placeholder="Dest (e.g. convex.tasks)" value={destination} onChange={(e) => setDestination(e.target.value)} />
            <Button variant="primary" disabled={name === "" || source === "" || destination === ""} onClick={() => void add({ name, source, destination }, true)}>
              Add Custom Rule
            </Button>
          </div>
        </div>
      )}
      {rules.length === 0 ? (
        <div style={muted}>No sync rules configured. Click "+ Add Rule" to start syncing data.</div>
      ) : (
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "flex", flexDirection: "column", gap: 6 }}>
          {rules.map((rule) => (
            <li key={rule.id} data-testid={`sync-rule-${rule.id}`} style={{ display: "flex", alignItems: "center", gap: 8, opacity: rule.enabled ? 1 : 0.5 }}>
              <input
                type="checkbox"
                aria-label={`Enable ${rule.name}`}
                checked={rule.enabled}
                onChange={() => void toggleRule({ integrationName, ruleId: rule.id, enabled: !rule.enabled }).catch(() => undefined)}
              />
              <span style={{ fontWeight: 600, fontSize: 13 }}>{rule.name}</span>
              <span style={muted}>
                {rule.source} → {rule.destination}
              </span>
              {rule.filter !== undefined && rule.filter !== null && <span style={caption}>Filter</span>}
              <button
                type="button"
                title="Remove rule"
                aria-label={`Remove rule ${rule.name}`}
                onClick={() => void remove(rule)}
                style={{ marginLeft: "auto", background: "none", border: 0, color: themeVar("fgMuted"), cursor: "pointer", fontSize: 15 }}
              >
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
