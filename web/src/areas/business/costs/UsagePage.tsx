import { useState } from "react";
import { api, type DisplayMode, runCall, useMutation, useQuery } from "../../../frame/backend";
import { usePageNav } from "../../../frame/nav";
import { Button, Tabs } from "../../../frame/design";
import { CostDashboard } from "./CostDashboard";
import { UsageOverview } from "./UsageOverview";
import { ActivityTab, CreditsLedgerDrawer, ScheduledTasksTab } from "./UsageTabs";
import { usageWindows, type UsageWindow } from "./usageFormat";
import "./costs.css";

type Tab = "overview" | "team" | "activity" | "scheduled";
const tabs: ReadonlyArray<[Tab, string]> = [
  ["overview", "Overview"],
  ["team", "Team"],
  ["activity", "Activity"],
  ["scheduled", "Scheduled tasks"],
];

export default function UsagePage() {
  const nav = usePageNav();
  const stored = useQuery(api.settings.getDisplayMode, {});
  const setMode = useMutation(api.settings.setDisplayMode);
  const mode: DisplayMode = stored === "credits" ? "credits" : "dollars";
  const [window, setWindow] = useState<UsageWindow>("30d");
  const [tab, setTab] = useState<Tab>("overview");
  const [ledger, setLedger] = useState(false);
  const openLedger = () => setLedger(true);
  const automations = () => nav.navigate("automations");
  const choose = (m: DisplayMode) => void runCall(() => setMode({ mode: m }), { fallback: "Failed to change the display mode" });

  return (
    <div data-testid="page-costs" className="costs-page">
      <div className="costs-head">
        <div>
          <h1>Usage</h1>
          <div className="costs-muted">Spend, throughput, and where it goes</div>
        </div>
        <div className="costs-groups">
          <div role="group" aria-label="Display mode" className="costs-group">
            <Button className="costs-toggle" title="Show numbers in $" aria-pressed={mode === "dollars"} onClick={() => choose("dollars")}>
              $
            </Button>
            <Button
              className="costs-toggle"
              title="Show numbers as credits (×100, no decimals)"
              aria-pressed={mode === "credits"}
              onClick={() => choose("credits")}
            >
              credits
            </Button>
          </div>
          <div role="group" aria-label="Window" className="costs-group">
            {(Object.keys(usageWindows) as UsageWindow[]).map((w) => (
              <Button key={w} className="costs-toggle" aria-pressed={w === window} onClick={() => setWindow(w)}>
                {w}
              </Button>
            ))}
          </div>
        </div>
      </div>
      <Tabs className="costs-tabs" tabClassName="costs-tab" tabs={tabs.map(([id, label]) => ({ id, label }))} selected={tab} onSelect={setTab}>
        {tab === "overview" && <UsageOverview window={window} mode={mode} onLedger={openLedger} onTab={setTab} onAutomations={automations} />}
        {tab === "team" && <CostDashboard />}
        {tab === "activity" && <ActivityTab window={window} mode={mode} onLedger={openLedger} />}
        {tab === "scheduled" && <ScheduledTasksTab window={window} mode={mode} onAutomations={automations} />}
      </Tabs>
      {ledger && <CreditsLedgerDrawer onClose={() => setLedger(false)} />}
    </div>
  );
}
