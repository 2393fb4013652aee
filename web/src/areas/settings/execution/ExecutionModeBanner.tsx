import { api, useQuery } from "../../../frame/backend";
import { executionModes } from "./executionData";
import { modeKeyOf } from "./guideModel";

// Where the organisation's tasks run, as the back end sees it.
export function ExecutionModeBanner() {
  const status = useQuery(api.settings.getExecutorHealth, {});
  if (!status) return null;
  const row = executionModes[modeKeyOf(status.activeMode)];
  return (
    <div className="exec-box" data-tone={row.tone} data-testid="execution-mode-banner">
      <div className="settings-row">
        <span className="exec-dot" data-tone={row.tone} data-pulse={status.activeMode !== "none"} aria-hidden="true" />
        <strong>{row.label}</strong>
      </div>
      <div className="settings-muted">{row.hint}</div>
    </div>
  );
}
