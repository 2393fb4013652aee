import { useEffect, useId, useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { DeviceApprovals } from "./DeviceApprovals";
import { DeviceCard } from "./DeviceCard";
import { CloudSandboxCard, NoLocalDeviceCard } from "./FleetCards";
import { FleetChecklist } from "./FleetChecklist";
import { InFlightTaskList } from "./InFlightTaskList";
import { MissionComposer } from "./MissionComposer";
import { RemoteControlChat } from "./RemoteControlChat";
import { TeamTemplates } from "./TeamTemplates";
import "./devices.css";

const TICK_MS = 15_000;

/** The organisation's computers and the work in flight on them. */
export default function DevicesPage() {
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
    <div data-testid="page-devices" className="dv-page">
      <header>
        <h1>Devices</h1>
        <div className="dv-sub">
          <span>Control centre for every executor, in-flight task and pending approval.</span>
          {health?.activeMode && (
            <span data-testid="active-mode" className="dv-mode">
              {health.activeMode}
            </span>
          )}
        </div>
      </header>
      {devices.length > 0 && <FleetChecklist devices={devices} />}
      <div className="dv-cards">
        {devices.length === 0 ? <NoLocalDeviceCard /> : devices.map((d) => <DeviceCard key={d.clientId ?? d._id} device={d} now={now} />)}
        <CloudSandboxCard enabled={cloudSandboxEnabled} />
      </div>
      <MissionComposer devices={devices} agents={agents} cloudSandboxEnabled={cloudSandboxEnabled} />
      <TeamTemplates templates={templates} devices={devices} />
      <div className="dv-row">
        <InFlightTaskList tasks={tasks} devices={devices} now={now} />
        <DeviceApprovals approvals={approvals} />
      </div>
      <section aria-label="Quick chat" className="dv-quick">
        <Button kind="quiet" className="dv-quick-toggle" aria-expanded={chatOpen} aria-controls={chatId} onClick={() => setChatOpen((o) => !o)}>
          Quick chat · {chatOpen ? "Hide" : "Show"} command bar
        </Button>
        {chatOpen && (
          <div id={chatId} className="dv-quick-body">
            <RemoteControlChat />
          </div>
        )}
      </section>
    </div>
  );
}
