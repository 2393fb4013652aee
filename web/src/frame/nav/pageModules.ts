import type { ComponentType } from "react";
import type { Agent, Approval } from "../backend";
import type { TabId } from "./pageTable";

// What the app hands the shell: for every tab the module it mounts, and the
// modules of what the shell shows from the areas around the pages (the
// agent panel, the approvals banner, the onboarding wizard, the workspace
// file viewer). Each is loaded on first use, so the start-up code holds the
// frame alone.

/** A page module: its default export is the page, mounted without props. */
export interface PageModule {
  default: ComponentType;
}
export type PageLoad = () => Promise<PageModule>;

/** What one tab mounts: its page, and maybe a second module below it under a dashed caption. */
export interface TabModules {
  load: PageLoad;
  below?: { caption: string; load: PageLoad };
}

export interface AgentPanelProps {
  agent: Agent;
  onClose: () => void;
}

export interface ApprovalsBannerProps {
  pendingApprovals: Pick<Approval, "_id" | "title" | "type" | "priority" | "requestedBy" | "createdAt">[];
  onReview: () => void;
  onDismiss: () => void;
}

export interface OnboardingProps {
  onComplete: () => void;
  onSkip: () => void;
}

export interface FileViewerProps {
  path: string;
  onClose: () => void;
}

type SlotLoad<P> = () => Promise<{ default: ComponentType<P> }>;

export interface ShellSlots {
  agentPanel: SlotLoad<AgentPanelProps>;
  approvalsBanner: SlotLoad<ApprovalsBannerProps>;
  onboarding: SlotLoad<OnboardingProps>;
  fileViewer: SlotLoad<FileViewerProps>;
}

export interface ShellModules {
  pages: Readonly<Record<TabId, TabModules>>;
  slots: ShellSlots;
}
