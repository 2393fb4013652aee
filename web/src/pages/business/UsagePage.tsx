import { useState } from "react";
import { api, type DisplayMode } from "../../frame/backend/api";
import { useMutation, useQuery } from "../../frame/backend/hooks";
import { usePageNav } from "../../frame/nav/pageNav";
import { themeVar } from "../../frame/design";
import { CostDashboard } from "./usage/CostDashboard";
import { UsageOverview } from "./usage/UsageOverview";
import { ActivityTab, CreditsLedgerDrawer, ScheduledTasksTab } from "./usage/UsageTabs";
import { usageWindows, type UsageWindow } from "./usage/usageFormat";
import { muted, toggle } from "./usage/ui";

type Tab = "overview" | "team" | "activity" | "scheduled";
const tabs: ReadonlyArray<[Tab, string]> = [["overview", "Overview"], ["team", "Team"], ["activity", "Activity"], ["scheduled", "Scheduled tasks"]];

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
  const choose = (m: DisplayMode) => void setMode({ mode: m }).catch(() => undefined);

  return (
    <div data-testid="page-costs" style={{ padding: 24, color: themeVar("fg"), display: "grid", gap: 14 }}>
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "flex-end", flexWrap: "wrap", gap: 12 }}>
        <div>
          <h1 style={{ margin: 0, fontSize: 24 }}>Usage</h1>
          <div style={muted}>Spend, throughput, and where it goes</div>
        </div>
        <div style={{ display: "flex", gap: 14 }}>
          <div role="group" aria-label="Display mode" style={{ display: "flex", gap: 4 }}>
            <button type="button" title="Show numbers in $" aria-pressed={mode === "dollars"} style={toggle(mode === "dollars")} onClick={() => choose("dollars")}>$</button>
            <button type="button" title="Show numbers as credits (×100, no decimals)" aria-pressed={mode === "credits"} style={toggle(mode === "credits")} onClick={() => choose("credits")}>credits</button>
          </div>
          <div role="group" aria-label="Window" style={{ display: "flex", gap: 4 }}>
            {(Object.keys(usageWindows) as UsageWindow[]).map((w) => (
              <button key={w} type="button" aria-pressed={w === window} style={toggle(w === window)} onClick={() => setWindow(w)}>{w}</button>
            ))}
          </div>
        </div>
      </div>
      <div role="tablist" style={{ display: "flex", gap: 4, borderBottom: `1px solid ${themeVar("line")}` }}>
        {tabs.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)}
            style={{ ...toggle(false), border: "none", borderBottom: `2px solid ${tab === id ? themeVar("fg") : "transparent"}`, borderRadius: 0, fontWeight: tab === id ? 700 : 400 }}>
            {label}
          </button>
        ))}
      </div>
      <div role="tabpanel">
        {tab === "overview" && <UsageOverview window={window} mode={mode} onLedger={openLedger} onTab={setTab} onAutomations={automations} />}
        {tab === "team" && <CostDashboard />}
        {tab === "activity" && <ActivityTab window={window} mode={mode} onLedger={openLedger} />}
        {tab === "scheduled" && <ScheduledTasksTab window={window} mode={mode} onAutomations={automations} />}
      </div>
      {ledger && <CreditsLedgerDrawer onClose={() => setLedger(false)} />}
    </div>
  );
}
