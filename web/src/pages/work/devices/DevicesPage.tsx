import { useEffect, useId, useState } from "react";
import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../../frame/design";
import { DeviceApprovals } from "./DeviceApprovals";
import { DeviceCard } from "./DeviceCard";
import { CloudSandboxCard, NoLocalDeviceCard } from "./FleetCards";
import { FleetChecklist } from "./FleetChecklist";
import { InFlightTaskList } from "./InFlightTaskList";
import { MissionComposer } from "./MissionComposer";
import { RemoteControlChat } from "./RemoteControlChat";
import { TeamTemplates } from "./TeamTemplates";

const TICK_MS = 15_000;

/** The organisation's computers and the work in flight on them. */
export default function DevicesPage() {
  const t = useThemeTokens();
  const devices = useQuery(api.devices.listConnected, {}) ?? [];
  const health = useQuery(api.settings.getExecutorHealth, {});
  const cloud = useQuery(api.settings.getCloudSandboxSettings, {});
  const tasks = useQuery(api.tasks.list, {}) ?? [];
  const approvals = useQuery(api.approvals.listPending, {}) ?? [];
  const templates = useQuery(api.teamTemplates.list, {}) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  const cloudSandboxEnabled = cloud?.cloudSandboxEnabled === true;
  const [chatOpen, setChatOpen] = useState(false);
  const chatId = useId();
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), TICK_MS);
    return () => clearInterval(timer);
  }, []);

  return (
    <div data-testid="page-devices" style={{ display: "grid", gap: 14, padding: "4px 0 24px", color: t.fg, fontFamily: palette.sans }}>
      <header>
        <h1 style={{ margin: 0, fontSize: 22 }}>Devices</h1>
        <div style={{ display: "flex", gap: 8, alignItems: "center", flexWrap: "wrap", fontSize: 13, color: t.fgSoft }}>
          <span>Control centre for every executor, in-flight task and pending approval.</span>
          {health?.activeMode && (
            <span data-testid="active-mode" style={{ fontFamily: palette.mono, fontSize: 11, padding: "1px 8px", borderRadius: 999, border: `1px solid ${t.line}` }}>
              {health.activeMode}
            </span>
          )}
        </div>
      </header>
      {devices.length > 0 && <FleetChecklist devices={devices} />}
      <div style={{ display: "grid", gap: 10, gridTemplateColumns: "repeat(auto-fill, minmax(280px, 1fr))" }}>
        {devices.length === 0 ? <NoLocalDeviceCard /> : devices.map((d) => <DeviceCard key={d.clientId ?? d._id} device={d} now={now} />)}
        <CloudSandboxCard enabled={cloudSandboxEnabled} />
      </div>
      <MissionComposer devices={devices} agents={agents} cloudSandboxEnabled={cloudSandboxEnabled} />
      <TeamTemplates templates={templates} devices={devices} />
      <div style={{ display: "flex", gap: 12, flexWrap: "wrap", alignItems: "flex-start" }}>
        <InFlightTaskList tasks={tasks} devices={devices} now={now} />
        <DeviceApprovals approvals={approvals} />
      </div>
      <section aria-label="Quick chat" style={{ border: `1px solid ${t.line}`, borderRadius: 12, background: t.bgSoft }}>
        <button
          type="button"
          aria-expanded={chatOpen}
          aria-controls={chatId}
          onClick={() => setChatOpen((o) => !o)}
          style={{ width: "100%", textAlign: "left", font: "inherit", fontSize: 13, fontWeight: 600, padding: "10px 14px", background: "none", border: "none", color: t.fg, cursor: "pointer" }}
        >
          Quick chat · {chatOpen ? "Hide" : "Show"} command bar
        </button>
        {chatOpen && (
          <div id={chatId} style={{ padding: "0 14px 14px" }}>
            <RemoteControlChat />
          </div>
        )}
      </section>
    </div>
  );
}
