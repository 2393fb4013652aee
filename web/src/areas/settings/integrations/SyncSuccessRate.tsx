import { api, useQuery, useSignedInArgs } from "../../../frame/backend";
import { successRate } from "./model";

/** A figure with its caption under it, in a tone when it has one. */
export function Figure({ value, label, tone }: { value: string | number; label: string; tone?: string }) {
  return (
    <div>
      <div className="ig-figure" data-tone={tone}>
        {value}
      </div>
      <div className="ig-caption">{label}</div>
    </div>
  );
}

/** The share of items the last 50 runs synced without failing. */
export function SyncSuccessRate({ integrationName }: { integrationName: string }) {
  const logs = useQuery(api.integrations.getSyncLogs, useSignedInArgs({ integrationName, limit: 50 }));
  const rate = successRate(logs);
  return (
    <div data-testid="sync-success-rate" data-tone={rate.tone}>
      <Figure value={rate.text} label="Success Rate" tone={rate.tone} />
    </div>
  );
}
