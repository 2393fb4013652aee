import { superagentCli, type SuperagentCronJob, type SuperagentCronStatus } from "../../../frame/desktop";
import { useRuntimeActive } from "../runtime/useRuntimeActive";
import { useRuntimeSection } from "../runtime/useRuntimeSection";
import { countText, cronTime } from "./model";

const readCron = () => Promise.all([superagentCli.cronList(), superagentCli.cronStatus()]);

// The cron jobs of the local Duvoviride, read-only, above the list.
export function SuperagentCronSection({ now }: { now: number }) {
  const section = useRuntimeSection<[SuperagentCronJob[], SuperagentCronStatus]>(useRuntimeActive(), readCron);
  if (!section.shown) return null;
  if (section.loading) return <p className="au-muted">Loading Duvoviride cron jobs…</p>;
  const [jobs, status] = section.value ?? [[], { running: true, raw: "" }];
  if (jobs.length === 0) return null;
  return (
    <section className="au-card au-cron" data-testid="superagent-cron">
      <div className="au-line">
        <strong>Duvoviride-managed</strong>
        <span className="au-tag">✦ Hermes cron</span>
        {!status.running && <span className="au-muted">· scheduler stopped</span>}
        <span className="au-muted">{countText(jobs.length, "job")} (read-only)</span>
      </div>
      {jobs.map((job) => (
        <div key={job.id + job.raw} className="au-cron-row" data-testid="cron-row">
          <span className="au-dot" data-status={job.status} title={job.status} />
          <span className="au-cron-prompt">{job.prompt || `(job ${job.id.slice(0, 8)})`}</span>
          <code>{job.schedule}</code>
          <span className="au-muted">Next: {cronTime(job.nextRun, now)}</span>
          <span className="au-muted">Last: {cronTime(job.lastRun, now)}</span>
          <span className="au-muted">· {job.id.slice(0, 8)}</span>
        </div>
      ))}
      <p className="au-muted">
        Managed by Hermes on this machine. Create or edit with <code>hermes cron create</code> until Tier 2 ships the in-app form.
      </p>
    </section>
  );
}
