import type { ShellModules } from "./frame/nav";

// The page registry: the module every tab mounts and the modules of what the
// shell shows around the pages, each loaded on first use. The tabs' own
// facts (route words, labels, sidebar and palette places, role gates) are in
// `frame/nav/pageTable.ts`; a tab missing here fails the type check.
export const shellModules: ShellModules = {
  pages: {
    overview: { load: () => import("./areas/home/overview/DailyBriefingPage") },
    chat: { load: () => import("./areas/home/chat/AskAiPage") },
    dashboard: { load: () => import("./areas/tasks/dashboard/DashboardPage") },
    agents: { load: () => import("./areas/home/agents/CommandCenterPage") },
    approvals: { load: () => import("./areas/work/approvals/ApprovalPanel") },
    improvements: { load: () => import("./areas/work/improvements/ImprovementsPanel") },
    integrations: {
      load: () => import("./areas/settings/integrations/IntegrationsHub"),
      below: { caption: "Connected integrations · Sync rules", load: () => import("./areas/settings/integrations/IntegrationsPanel") },
    },
    automations: { load: () => import("./areas/business/automations/AutomationsPanel") },
    campaigns: { load: () => import("./areas/business/campaigns/GrowthCampaignsPanel") },
    skills: { load: () => import("./areas/business/skills/SkillLibrary") },
    swarm: { load: () => import("./areas/home/swarm/FleetFloorPage") },
    projects: { load: () => import("./areas/work/projects/ProjectsPanel") },
    costs: { load: () => import("./areas/business/costs/UsagePage") },
    roi: { load: () => import("./areas/business/roi/ROIDashboard") },
    knowledge: { load: () => import("./areas/work/knowledge/KnowledgePanel") },
    search: { load: () => import("./areas/work/search/UnifiedSearchPanel") },
    settings: { load: () => import("./areas/settings/settings/SettingsPage") },
    support: { load: () => import("./areas/business/support/SupportQueue") },
    team: { load: () => import("./areas/business/team/TeamManagement") },
    admin: { load: () => import("./areas/business/admin/AdminDashboard") },
    platform: { load: () => import("./areas/business/platform/SuperAdminDashboard") },
    devices: { load: () => import("./areas/work/devices/DevicesPage") },
    workrooms: { load: () => import("./areas/work/workrooms/WorkroomPage") },
    briefs: { load: () => import("./areas/work/briefs/BriefsPanel") },
  },
  slots: {
    agentPanel: () => import("./areas/tasks/activity/AgentDetailPanel").then((m) => ({ default: m.AgentDetailPanel })),
    approvalsBanner: () => import("./areas/tasks/activity/PendingApprovalsBanner").then((m) => ({ default: m.PendingApprovalsBanner })),
    onboarding: () => import("./areas/home/onboarding/OnboardingWizard").then((m) => ({ default: m.OnboardingWizard })),
    fileViewer: () => import("./areas/tasks/deliverables/WorkspaceFileViewer").then((m) => ({ default: m.WorkspaceFileViewer })),
  },
};
