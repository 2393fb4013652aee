import { Suspense, type ReactNode } from "react";
import type { AgentPanelProps, ApprovalsBannerProps, FileViewerProps, OnboardingProps, ShellSlots } from "../nav";
import { lazyPage, type LazyPage, PageErrorBoundary } from "../page";

// What the shell shows from the areas around the pages, each loaded when it
// is first shown. A slot whose code fails to load or render shows the snag
// card with Retry in its place; the rest of the window stays.

export interface SlotViews {
  AgentPanel: LazyPage<AgentPanelProps>;
  ApprovalsBanner: LazyPage<ApprovalsBannerProps>;
  Onboarding: LazyPage<OnboardingProps>;
  FileViewer: LazyPage<FileViewerProps>;
}

// One loader per slot of a registry, made once: a loaded module stays loaded.
const viewsBySlots = new WeakMap<ShellSlots, SlotViews>();

export function slotViews(slots: ShellSlots): SlotViews {
  let views = viewsBySlots.get(slots);
  if (!views) {
    views = {
      AgentPanel: lazyPage(slots.agentPanel),
      ApprovalsBanner: lazyPage(slots.approvalsBanner),
      Onboarding: lazyPage(slots.onboarding),
      FileViewer: lazyPage(slots.fileViewer),
    };
    viewsBySlots.set(slots, views);
  }
  return views;
}

export function Slot({ name, fallback = null, children }: { name: string; fallback?: ReactNode; children: ReactNode }) {
  return (
    <PageErrorBoundary pageName={name}>
      <Suspense fallback={fallback}>{children}</Suspense>
    </PageErrorBoundary>
  );
}
