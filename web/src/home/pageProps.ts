import type { ActivityRecord, Agent, Approval, CostSummary, ExecutionBackendStatus, Frame, Task } from "../frame/backend/api";
import type { NeedsYouItem } from "../frame/shell/needsYou";

// What the application shell hands the home pages.

export interface DailyBriefingPageProps {
  firstName?: string;
  orgName?: string;
  agents: Agent[];
  tasks: Task[];
  activities: ActivityRecord[];
  approvals: Approval[];
  briefs: Frame[];
  costSummary: CostSummary | null;
  dark: boolean;
  onNavigate: (tab: string) => void;
}

export interface CommandCenterPageProps {
  dark: boolean;
  agents: Agent[];
  tasks: Task[];
  costSummary?: CostSummary;
  superagentInstalled: boolean;
  onNavigate: (tab: string) => void;
  onHireAgent: () => void;
  onOpenAgent: (id: string) => void;
}

export interface FleetFloorPageProps {
  dark: boolean;
  agents: Agent[];
  tasks: Task[];
  costSummary: CostSummary | null;
  executorHealth: ExecutionBackendStatus | null;
  needsYou: NeedsYouItem[];
  onNavigate: (tab: string) => void;
  onOpenAgent: (id: string) => void;
  onHireAgent: () => void;
  onOpenTask: (taskId: string) => void;
}

export interface OnboardingWizardProps {
  onComplete: () => void;
  onSkip: () => void;
}
