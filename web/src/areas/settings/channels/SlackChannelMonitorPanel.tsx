import { useEffect, useState } from "react";
import { api, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Empty, Select, TextField, Checkbox } from "../../../frame/design";
import { channelEntries, knownSlackChannels, monitorSavedText, monitorSaveList, newRow, rowsFrom, type MonitorRow } from "./monitorModel";

// Slack channels whose every message the service classifies, turning bugs
// and feature requests into proposed Linear issues.

export function SlackChannelMonitorPanel() {
  const list = useQuery(api.notificationChannels.list, {});
  const stored = useQuery(api.settings.getMonitoredSlackChannels, {});
  const save = useMutation(api.settings.setMonitoredSlackChannels);
  const [rows, setRows] = useState<MonitorRow[]>([]);
  const [edited, setEdited] = useState(false);
  const { busy: saving, run } = useCall();
  const known = knownSlackChannels(list);

  useEffect(() => {
    if (stored === undefined) return;
    setRows(rowsFrom(stored));
    setEdited(false);
  }, [stored]);

  const update = (next: MonitorRow[]) => {
    setRows(next);
    setEdited(true);
  };
  const change = (at: number, patch: Partial<MonitorRow>) => update(rows.map((r, i) => (i === at ? { ...r, ...patch } : r)));
  const submit = async () => {
    const channels = monitorSaveList(rows);
    const saved = await run(() => save({ channels }), { fallback: "Failed to save monitor settings.", success: monitorSavedText(channels.length) });
    if (saved.ok) setEdited(false);
  };

  return (
    <section className="settings-section" aria-labelledby="monitor-heading">
      <div className="settings-row settings-spread">
        <h2 id="monitor-heading">Slack channel monitor</h2>
        <Button disabled={known.length === 0} onClick={() => update([...rows, newRow(known, rows)])}>
          + Monitor a channel
        </Button>
      </div>
      <p className="settings-lead">
        Drop Druvo into a channel and it'll classify every message — no <code className="settings-code">@Druvo</code> needed. Bugs and feature requests get a
        proposed Linear issue posted in-thread with Approve / Reject buttons. Flip <strong>Auto-create</strong> on to skip the approval step.
      </p>
      {list !== undefined && known.length === 0 && (
        <p className="settings-readiness">
          No Slack channels configured yet. Add a Slack channel under Notification channels above, then come back here to start monitoring it.
        </p>
      )}
      {known.length > 0 && rows.length === 0 && (
        <Empty>
          No channels monitored yet. Click <em>+ Monitor a channel</em> to start.
        </Empty>
      )}
      <ul className="channels-monitor-rows">
        {rows.map((row, at) => (
          <li key={at} className="channels-monitor-row" aria-label={`Monitored channel ${at + 1}`}>
            <div className="settings-row">
              <Select fieldClassName="settings-field" label="Channel" value={row.channelId} onChange={(e) => change(at, { channelId: e.target.value })}>
                {row.channelId === "" && <option value="">—</option>}
                {channelEntries(known, row.channelId).map((e) => (
                  <option key={e.value} value={e.value}>
                    {e.text}
                  </option>
                ))}
              </Select>
              <Select
                fieldClassName="settings-field"
                label="What to catch"
                value={row.mode}
                onChange={(e) => change(at, { mode: e.target.value as MonitorRow["mode"] })}
                options={[
                  { value: "bugs+features", label: "Bugs & features" },
                  { value: "bugs-only", label: "Bugs only" },
                ]}
              />
              <TextField
                fieldClassName="settings-field"
                label="Linear team"
                className="settings-narrow"
                placeholder="ENG"
                value={row.linearTeamKey}
                onChange={(e) => change(at, { linearTeamKey: e.target.value })}
              />
              <Checkbox
                className="settings-row channels-autocreate"
                checked={row.autoCreate}
                onChange={(checked) => change(at, { autoCreate: checked })}
                label="Auto-create"
              />
              <Button onClick={() => update(rows.filter((_, i) => i !== at))}>Remove</Button>
            </div>
            {row.autoCreate && (
              <p className="settings-muted">
                ⚡ Auto-create is on — high-confidence bugs/features become Linear issues immediately, no approval gate. Use the proposal-card mode (off) if you
                want a human in the loop.
              </p>
            )}
          </li>
        ))}
      </ul>
      <div className="settings-actions">
        <Button kind="primary" disabled={saving || !edited} onClick={() => void submit()}>
          {saving ? "Saving…" : edited ? "Save changes" : "Saved"}
        </Button>
      </div>
      <p className="settings-muted">
        Classifier uses Claude Haiku (~$0.0003 per message). Only high-confidence (≥0.7) classifications produce a card. Linear must be connected as a deep
        integration for Approve / Auto-create to work end-to-end.
      </p>
    </section>
  );
}
