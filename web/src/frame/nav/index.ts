// What the pages and the other layers use of the navigation layer: the page
// table, the tab ids, the page moves and the hand-over between pages.
export { readActiveTab, readBriefHashToken, readShareToken, readTaskLink, tabEntryToPush } from "./address";
export {
  ACTIVE_TASK_KEY,
  CHAT_ACTIVE_KEY,
  CHAT_MESSAGES_KEY,
  forgetChatThread,
  handOverBrief,
  handOverPrompt,
  handOverTask,
  takeHandedOverBrief,
  takeHandedOverPrompt,
  takeHandedOverTask,
} from "./handOver";
export { screenLabel, titleBarLabel } from "./labels";
export type { AgentPanelProps, ApprovalsBannerProps, FileViewerProps, OnboardingProps, PageModule, ShellModules, ShellSlots } from "./pageModules";
export { navigateTo, tabAddress } from "./navigateTo";
export { type PageNav, PageNavProvider, usePageNav } from "./pageNav";
export { nonPageRouteWords, pageOf, pages, type RoleGate, type SidebarCountName, sidebarGroupOrder, type TabId } from "./pageTable";
export { effectiveTab, isAdminUser, isOwnerUser, isSuperAdminUser } from "./roles";
export { fromSidebarId, isTabId, tabIds, toSidebarId } from "./tabs";
