import { useState } from "react";
import { toast } from "sonner";
import { api, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Empty, Select, TextArea, TextField } from "../../../frame/design";
import { enqueueArgs, enqueueToast, loginChoice, type PublishFields } from "./aiBrowseModel";
import { PublishRunEntry } from "./PublishRunEntry";

// Queues content for the desktop agent to publish, and follows the recent
// publishes with their decisions and login codes.

const RUN_LIMIT = 25;

export function PublishQueuePanel() {
  const accounts = useQuery(api.publishingAccounts.list, {});
  const runs = useQuery(api.publishRuns.listForUI, { limit: RUN_LIMIT });
  const enqueue = useMutation(api.publishRuns.enqueue);
  const [form, setForm] = useState<PublishFields>({ accountId: "", title: "", content: "" });
  // The code typed for each run, by run id, so a pushed list never mixes them up.
  const [codes, setCodes] = useState<Record<string, string>>({});
  const { run } = useCall();

  const publish = async () => {
    const checked = enqueueArgs(form, accounts ?? []);
    if (!checked.ok) {
      toast.error(checked.error);
      return;
    }
    const queued = await run(() => enqueue(checked.value), { fallback: "Failed to queue publish", success: (answer) => enqueueToast(answer?.status) });
    if (queued.ok) setForm((current) => ({ ...current, title: "", content: "" }));
  };

  return (
    <section className="settings-section" aria-labelledby="ai-browse-publish-heading">
      <h2 id="ai-browse-publish-heading">Publish content</h2>
      <p className="settings-lead">
        Paste a draft, pick a login, and the desktop agent logs in and publishes it via computer vision. The first publish to each login needs your approval;
        after that it's automatic.
      </p>
      {accounts && accounts.length > 0 ? (
        <div className="ai-browse-publish-form">
          <Select hideLabel label="Login" value={form.accountId} onChange={(e) => setForm({ ...form, accountId: e.target.value })}>
            <option value="">Choose a login…</option>
            {accounts.map((a) => (
              <option key={a._id} value={a._id}>
                {loginChoice(a)}
              </option>
            ))}
          </Select>
          <TextField hideLabel label="Title" placeholder="Title (optional)" value={form.title} onChange={(e) => setForm({ ...form, title: e.target.value })} />
          <TextArea
            hideLabel
            label="Content"
            className="ai-browse-content"
            placeholder="Paste the post content here…"
            rows={6}
            value={form.content}
            onChange={(e) => setForm({ ...form, content: e.target.value })}
          />
          <div>
            <Button busyLabel="Queuing…" run={publish} kind="primary">
              Publish
            </Button>
          </div>
        </div>
      ) : (
        <Empty>Add a login in the vault above first.</Empty>
      )}
      {runs && runs.length > 0 && (
        <>
          <h3>Recent publishes</h3>
          <ul className="ai-browse-runs">
            {runs.map((run) => (
              <PublishRunEntry
                key={run._id}
                run={run}
                code={codes[run._id] ?? ""}
                setCode={(code) => setCodes((current) => ({ ...current, [run._id]: code }))}
              />
            ))}
          </ul>
        </>
      )}
    </section>
  );
}
