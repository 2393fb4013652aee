import { useEffect, useState } from "react";
import { api, type SupportRule, runCall, useMutation, useQuery, useSignedInArgs } from "../../../frame/backend";
import { Button, Menu, Switch, askToConfirm } from "../../../frame/design";
import { useNow } from "../../../frame/page";
import { RuleEditorDialog } from "./RuleEditorDialog";
import { RuleHistoryDialog } from "./RuleHistoryDialog";
import {
  actionsSummary,
  conditionsSummary,
  draftOf,
  firedLine,
  newDraft,
  ruleFields,
  rulesHeader,
  ruleTemplates,
  templateLine,
  templateRule,
  triggerLabel,
  type RuleDraft,
} from "./rulesModel";

function TemplateMenu({ onChoose }: { onChoose: (i: number) => void }) {
  return (
    <div className="support-anchor">
      <Menu
        button="Use Template"
        menuLabel="Rule templates"
        menuClassName="support-menu"
        items={ruleTemplates.map((t, i) => ({
          key: t.label,
          label: (
            <>
              <div className="support-menu-title">{t.label}</div>
              <div className="support-muted">{templateLine(t)}</div>
            </>
          ),
          onSelect: () => onChoose(i),
        }))}
      />
    </div>
  );
}

function RuleRow({
  rule,
  now,
  onToggle,
  onHistory,
  onEdit,
  onDelete,
}: {
  rule: SupportRule;
  now: number;
  onToggle: () => void;
  onHistory: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  return (
    <div className="support-rule" data-testid="rule-row" data-enabled={rule.enabled}>
      <div className="support-rule-head">
        <Switch size="small" checked={rule.enabled} onChange={onToggle} label={`Enable ${rule.name}`} />
        <strong>{rule.name}</strong>
        <span className="support-trigger">{triggerLabel(rule.trigger)}</span>
      </div>
      {rule.description && <div className="support-muted">{rule.description}</div>}
      <div className="support-rule-line">
        If: {conditionsSummary(rule.conditions)} | Then: {actionsSummary(rule.actions)}
      </div>
      <div className="support-muted">{firedLine(rule, now)}</div>
      <div className="support-rule-tools">
        <Button className="support-icon" aria-label="View history" title="View history" onClick={onHistory}>
          ⏱
        </Button>
        <Button className="support-icon" aria-label="Edit rule" title="Edit rule" onClick={onEdit}>
          ✎
        </Button>
        <Button className="support-icon" aria-label="Delete rule" title="Delete rule" onClick={onDelete}>
          🗑
        </Button>
      </div>
    </div>
  );
}

// The organisation's support automation rules: templates, the list with
// its switches, the editor and one rule's history.
export default function SupportRulesPanel() {
  const now = useNow();
  const signedIn = useSignedInArgs({});
  const rules = useQuery(api.supportRules.list, signedIn);
  const agents = useQuery(api.agents.list, signedIn) ?? [];
  const create = useMutation(api.supportRules.create);
  const update = useMutation(api.supportRules.update);
  const toggle = useMutation(api.supportRules.toggleEnabled);
  const remove = useMutation(api.supportRules.remove);

  const [editor, setEditor] = useState<{ id: string | null; draft: RuleDraft } | null>(null);
  const [historyId, setHistoryId] = useState<string | null>(null);
  const historyRule = historyId === null ? undefined : rules?.find((r) => r._id === historyId);

  // A rule that left the list takes its history with it.
  useEffect(() => {
    if (historyId !== null && rules !== undefined && historyRule === undefined) setHistoryId(null);
  }, [historyId, rules, historyRule]);

  const save = async () => {
    if (!editor) return;
    const fields = ruleFields(editor.draft);
    const id = editor.id;
    const saved = await runCall(() => (id === null ? create({ ...fields, enabled: true }) : update({ id, ...fields })), {
      fallback: "Failed to save the rule",
    });
    // On failure the editor stays open with what was typed.
    if (saved.ok) setEditor(null);
  };

  const del = async (rule: SupportRule) => {
    if (!(await askToConfirm("Are you sure you want to delete this rule?"))) return;
    void runCall(() => remove({ id: rule._id }), { fallback: "Failed to delete the rule" });
  };

  return (
    <section className="support-card support-section" data-testid="support-rules">
      <div className="support-head support-head-top">
        <div>
          <h3>Automation Rules</h3>
          <div className="support-muted" data-testid="rules-header">
            {rules === undefined ? "" : rulesHeader(rules)}
          </div>
        </div>
        <div className="support-buttons support-buttons-fixed">
          <TemplateMenu onChoose={(i) => void runCall(() => create(templateRule(ruleTemplates[i]!)), { fallback: "Failed to create the rule" })} />
          <Button kind="primary" onClick={() => setEditor({ id: null, draft: newDraft() })}>
            + New Rule
          </Button>
        </div>
      </div>

      {rules === undefined ? (
        <div className="support-list" aria-busy="true" data-testid="rules-loading">
          {[0, 1, 2].map((i) => (
            <div key={i} className="support-placeholder-row" />
          ))}
        </div>
      ) : rules.length === 0 ? (
        <div className="support-empty">
          <div>No automation rules yet</div>
          <div className="support-muted">Create a rule or use a template to get started</div>
        </div>
      ) : (
        <div className="support-list">
          {rules.map((rule) => (
            <RuleRow
              key={rule._id}
              rule={rule}
              now={now}
              onToggle={() => void runCall(() => toggle({ id: rule._id }), { fallback: "Failed to switch the rule" })}
              onHistory={() => setHistoryId(rule._id)}
              onEdit={() => setEditor({ id: rule._id, draft: draftOf(rule) })}
              onDelete={() => del(rule)}
            />
          ))}
        </div>
      )}

      {editor && (
        <RuleEditorDialog
          editing={editor.id !== null}
          draft={editor.draft}
          setDraft={(draft) => setEditor((e) => (e ? { ...e, draft } : e))}
          agents={agents}
          onSave={save}
          onClose={() => setEditor(null)}
        />
      )}
      {historyRule && <RuleHistoryDialog rule={historyRule} onClose={() => setHistoryId(null)} />}
    </section>
  );
}
