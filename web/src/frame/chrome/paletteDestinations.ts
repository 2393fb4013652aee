import type { TabId } from "../shell/tabs";

export interface PaletteDestination {
  tab: TabId;
  label: string;
  keywords: string[];
  subSection?: string;
  only?: "admins" | "superAdmins";
}

export const paletteDestinations: readonly PaletteDestination[] = [
  { tab: "overview", label: "Overview", keywords: ["home", "dashboard", "summary"] },
  { tab: "dashboard", label: "Tasks", keywords: ["task", "board", "kanban", "todo"] },
  { tab: "agents", label: "Agents", keywords: ["agent", "bot", "worker", "manager"] },
  { tab: "swarm", label: "Swarm", keywords: ["parallel", "execution", "orchestration"] },
  { tab: "approvals", label: "Approvals", keywords: ["approve", "reject", "review", "pending"] },
  { tab: "support", label: "Support", keywords: ["ticket", "help", "customer", "queue"] },
  { tab: "projects", label: "Projects", keywords: ["project", "folder", "workspace"] },
  { tab: "skills", label: "Skills / MCP", keywords: ["skill", "mcp", "tool", "plugin"] },
  { tab: "integrations", label: "Integrations", keywords: ["connect", "api", "linear", "hubspot", "slack"] },
  { tab: "automations", label: "Automations", keywords: ["automation", "workflow", "schedule", "trigger", "rule", "cron"] },
  { tab: "knowledge", label: "Knowledge", keywords: ["knowledge", "base", "docs", "documentation"] },
  { tab: "costs", label: "Costs", keywords: ["cost", "budget", "spend", "usage", "tokens"] },
  { tab: "admin", label: "Admin", keywords: ["admin", "administration", "security"], only: "admins" },
  { tab: "team", label: "Team", keywords: ["team", "members", "users", "invite"], only: "admins" },
  { tab: "settings", label: "Settings", keywords: ["settings", "preferences", "config", "configuration"] },
  {
    tab: "settings",
    label: "Enable Duvoviride",
    subSection: "agents",
    keywords: ["superagent", "hermes", "memory", "persistent", "skills", "long-running", "install", "enable"],
  },
  { tab: "devices", label: "Devices", keywords: ["devices", "remote", "terminal", "ssh", "console", "executor", "mac", "computer", "fleet"] },
  { tab: "workrooms", label: "Workrooms", keywords: ["workroom", "room", "mission", "team template", "research", "implement", "review"] },
  { tab: "platform", label: "Platform", keywords: ["platform", "superadmin", "infrastructure"], only: "superAdmins" },
];

export function visibleDestinations(isAdmin: boolean, isSuperAdmin: boolean): PaletteDestination[] {
  return paletteDestinations.filter(
    (d) => (d.only !== "admins" || isAdmin) && (d.only !== "superAdmins" || isSuperAdmin),
  );
}
