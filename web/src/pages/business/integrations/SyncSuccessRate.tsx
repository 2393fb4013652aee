import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { successRate } from "./model";
import { caption, toneColor } from "./ui";
import { useSignedInArgs } from "./useSignedInArgs";

/** The share of items the last 50 runs synced without failing. */
export function SyncSuccessRate({ integrationName }: { integrationName: string }) {
  const logs = useQuery(api.integrations.getSyncLogs, useSignedInArgs({ integrationName, limit: 50 }));
  const rate = successRate(logs);
  return (
    <div data-testid="sync-success-rate" data-tone={rate.tone}>
      <div style={{ fontFamily: palette.sans, fontSize: 20, fontWeight: 800, color: toneColor[rate.tone] }}>{rate.text}</div>
      <div style={caption}>Success Rate</div>
    </div>
  );
}
