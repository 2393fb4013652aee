import { lazy } from "react";

// The pages the shell loads on first use, one module each.
export const lazyPages = {
  briefs: lazy(() => import("../../pages/work/BriefsPanel")),
  approvals: lazy(() => import("../../pages/work/ApprovalPanel")),
  improvements: lazy(() => import("../../pages/work/ImprovementsPanel")),
  projects: lazy(() => import("../../pages/work/ProjectsPanel")),
  knowledge: lazy(() => import("../../pages/work/KnowledgePanel")),
  search: lazy(() => import("../../pages/work/UnifiedSearchPanel")),
  devices: lazy(() => import("../../pages/work/DevicesPage")),
  workrooms: lazy(() => import("../../pages/work/WorkroomPage")),
  integrationsHub: lazy(() => import("../../settings/IntegrationsHub")),
  integrations: lazy(() => import("../../pages/business/IntegrationsPanel")),
  automations: lazy(() => import("../../pages/business/AutomationsPanel")),
  campaigns: lazy(() => import("../../pages/business/GrowthCampaignsPanel")),
  support: lazy(() => import("../../pages/business/SupportQueue")),
  roi: lazy(() => import("../../pages/business/ROIDashboard")),
  skills: lazy(() => import("../../pages/business/SkillLibrary")),
  team: lazy(() => import("../../pages/business/TeamManagement")),
  admin: lazy(() => import("../../pages/business/AdminDashboard")),
  platform: lazy(() => import("../../pages/business/SuperAdminDashboard")),
  costs: lazy(() => import("../../pages/business/UsagePage")),
  settings: lazy(() => import("../../settings/SettingsPage")),
};
