import type { ReactNode } from "react";
import { ActivityFeed } from "../../tasks/ActivityFeed";
import { AgentStrip } from "../../tasks/AgentStrip";
import { TaskBoard } from "../../tasks/TaskBoard";
import { AskAiPage } from "../../home/AskAiPage";
import { CommandCenterPage } from "../../home/CommandCenterPage";
import { DailyBriefingPage } from "../../home/DailyBriefingPage";
import { FleetFloorPage } from "../../home/FleetFloorPage";
import type { Agent, Task } from "../backend/api";
import { DashedDivider } from "../design/atoms";
import { themeTokens } from "../design/theme";
import { PageLoader } from "../page/PageLoader";
import { firstNameOf, orgNameOf } from "./derived";
import type { NeedsYouItem } from "./needsYou";
import { lazyPages } from "./pageTable";
import type { ShellData } from "./useShellData";
import type { TabId } from "./tabs";

export interface TabPageProps {
  tab: TabId;
  data: ShellData;
  agents: Agent[];
  tasks: Task[];
  needsYou: NeedsYouItem[];
  dark: boolean;
  boardKey: number;
  navigate: (tab: string) => void;
  openTask: (taskId: string) => void;
  openAgent: (id: string) => void;
  hireAgent: () => void;
}

function DashboardArea({ agents, tasks, data, dark, boardKey }: Pick<TabPageProps, "agents" | "tasks" | "data" | "dark" | "boardKey">) {
  const t = themeTokens(dark);
  return (
    <div data-testid="dashboard-area" style={{ background: dark ? "#0e0d0b" : "#f5f1e8", color: t.fg, minHeight: "100%" }}>
      <AgentStrip agents={agents} />
      <div style={{ display: "flex", minHeight: "calc(100vh - 3.5rem)" }}>
        <div style={{ flex: 1, minWidth: 0, padding: "1.5rem", overflowX: "auto" }}>
          <TaskBoard key={boardKey} tasks={tasks} agents={agents} />
        </div>
        <aside
          style={{
            width: "20rem",
            flexShrink: 0,
            borderLeft: `1px solid ${t.line}`,
            background: dark ? "rgba(255,255,255,0.02)" : "rgba(255,255,255,0.45)",
          }}
        >
          <ActivityFeed activities={data.activities ?? []} agents={agents} />
        </aside>
      </div>
    </div>
  );
}

/** The page of one tab: five rendered directly, the rest loaded on first use in their frame. */
export function TabPage(props: TabPageProps): ReactNode {
  const { tab, data, agents, tasks, needsYou, dark, navigate, openTask, openAgent, hireAgent } = props;
  const P = lazyPages;
  switch (tab) {
    case "overview":
      return (
        <DailyBriefingPage
          firstName={firstNameOf(data.me)}
          orgName={orgNameOf(data.me)}
          agents={agents}
          tasks={tasks}
          activities={data.activities ?? []}
          approvals={data.approvals ?? []}
          briefs={data.briefs ?? []}
          costSummary={data.costSummary ?? null}
          onNavigate={navigate}
          dark={dark}
        />
      );
    case "chat":
      return <AskAiPage />;
    case "dashboard":
      return <DashboardArea {...props} />;
    case "agents":
      return (
        <CommandCenterPage
          dark={dark}
          agents={agents}
          tasks={tasks}
          costSummary={data.costSummary ?? undefined}
          superagentInstalled={data.superagent?.enabled === true}
          onNavigate={navigate}
          onHireAgent={hireAgent}
          onOpenAgent={openAgent}
        />
      );
    case "swarm":
      return (
        <FleetFloorPage
          dark={dark}
          agents={agents}
          tasks={tasks}
          costSummary={data.costSummary ?? null}
          executorHealth={data.executorHealth ?? null}
          needsYou={needsYou}
          onNavigate={navigate}
          onOpenAgent={openAgent}
          onHireAgent={hireAgent}
          onOpenTask={openTask}
        />
      );
    case "devices":
      return PageLoader(<P.devices onOpenTask={openTask} onOpenWorkrooms={() => navigate("workrooms")} />, tab, dark);
    case "workrooms":
      return PageLoader(<P.workrooms onOpenTask={openTask} />, tab, dark);
    case "costs":
      return PageLoader(<P.costs onNavigate={navigate} />, tab, dark);
    case "integrations":
      return PageLoader(
        <>
          <P.integrationsHub />
          <section style={{ marginTop: "2rem", paddingTop: 18, borderTop: `1px dashed ${themeTokens(dark).line}` }}>
            <DashedDivider t={themeTokens(dark)} style={{ marginBottom: 14 }}>
              Connected integrations · Sync rules
            </DashedDivider>
            <P.integrations />
          </section>
        </>,
        tab,
        dark,
      );
    case "team":
      return PageLoader(
        <div style={{ padding: "1.5rem" }}>
          <P.team />
        </div>,
        tab,
        dark,
      );
    default: {
      const Page = P[tab];
      return PageLoader(<Page />, tab, dark);
    }
  }
}
