import type { ShellModules } from "./frame/nav/pageModules";

// The page registry: the module every tab mounts and the modules of what the
// shell shows around the pages, each loaded on first use. The tabs' own
// facts (route words, labels, sidebar and palette places, role gates) are in
// `frame/nav/pageTable.ts`; a tab missing here fails the type check.
export const shellModules: ShellModules = {
  pages: {
    overview: { load: () => import("./home/DailyBriefingPage") },
    chat: { load: () => import("./home/AskAiPage") },
    dashboard: { load: () => import("./tasks/DashboardPage") },
    agents: { load: () => import("./home/CommandCenterPage") },
    approvals: { load: () => import("./pages/work/ApprovalPanel") },
    improvements: { load: () => import("./pages/work/ImprovementsPanel") },
    integrations: {
      load: () => import("./settings/IntegrationsHub"),
      below: { caption: "Connected integrations · Sync rules", load: () => import("./pages/business/IntegrationsPanel") },
    },
    automations: { load: () => import("./pages/business/AutomationsPanel") },
    campaigns: { load: () => import("./pages/business/GrowthCampaignsPanel") },
    skills: { load: () => import("./pages/business/SkillLibrary") },
    swarm: { load: () => import("./home/FleetFloorPage") },
    projects: { load: () => import("./pages/work/ProjectsPanel") },
    costs: { load: () => import("./pages/business/UsagePage") },
    roi: { load: () => import("./pages/business/ROIDashboard") },
    knowledge: { load: () => import("./pages/work/KnowledgePanel") },
    search: { load: () => import("./pages/work/UnifiedSearchPanel") },
    settings: { load: () => import("./settings/SettingsPage") },
    support: { load: () => import("./pages/business/SupportQueue") },
    team: { load: () => import("./pages/business/TeamManagement") },
    admin: { load: () => import("./pages/business/AdminDashboard") },
    platform: { load: () => import("./pages/business/SuperAdminDashboard") },
    devices: { load: () => import("./pages/work/DevicesPage") },
    workrooms: { load: () => import("./pages/work/WorkroomPage") },
    briefs: { load: () => import("./pages/work/BriefsPanel") },
  },
  slots: {
    agentPanel: () => import("./tasks/AgentDetailPanel").then((m) => ({ default: m.AgentDetailPanel })),
    approvalsBanner: () => import("./tasks/PendingApprovalsBanner").then((m) => ({ default: m.PendingApprovalsBanner })),
    onboarding: () => import("./home/OnboardingWizard").then((m) => ({ default: m.OnboardingWizard })),
    fileViewer: () => import("./tasks/deliverables/WorkspaceFileViewer").then((m) => ({ default: m.WorkspaceFileViewer })),
  },
};
