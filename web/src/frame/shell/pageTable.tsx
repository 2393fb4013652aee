import { lazyPage } from "../page/lazyPage";

// The pages the shell loads on first use, one module each.
export const lazyPages = {
  briefs: lazyPage(() => import("../../pages/work/BriefsPanel")),
  approvals: lazyPage(() => import("../../pages/work/ApprovalPanel")),
  improvements: lazyPage(() => import("../../pages/work/ImprovementsPanel")),
  projects: lazyPage(() => import("../../pages/work/ProjectsPanel")),
  knowledge: lazyPage(() => import("../../pages/work/KnowledgePanel")),
  search: lazyPage(() => import("../../pages/work/UnifiedSearchPanel")),
  devices: lazyPage(() => import("../../pages/work/DevicesPage")),
  workrooms: lazyPage(() => import("../../pages/work/WorkroomPage")),
  integrationsHub: lazyPage(() => import("../../settings/IntegrationsHub")),
  integrations: lazyPage(() => import("../../pages/business/IntegrationsPanel")),
  automations: lazyPage(() => import("../../pages/business/AutomationsPanel")),
  campaigns: lazyPage(() => import("../../pages/business/GrowthCampaignsPanel")),
  support: lazyPage(() => import("../../pages/business/SupportQueue")),
  roi: lazyPage(() => import("../../pages/business/ROIDashboard")),
  skills: lazyPage(() => import("../../pages/business/SkillLibrary")),
  team: lazyPage(() => import("../../pages/business/TeamManagement")),
  admin: lazyPage(() => import("../../pages/business/AdminDashboard")),
  platform: lazyPage(() => import("../../pages/business/SuperAdminDashboard")),
  costs: lazyPage(() => import("../../pages/business/UsagePage")),
  settings: lazyPage(() => import("../../settings/SettingsPage")),
};
