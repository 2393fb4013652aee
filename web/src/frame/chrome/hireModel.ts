import type { AgentCreateArgs, AgentTemplate } from "../backend";
import { agentIdSlug, hiredTemplateName, uniqueAgentId } from "./agentId";

export const CUSTOM_ID = "custom";

export type HireChoice = { kind: "template"; template: AgentTemplate } | { kind: "custom" };

export function customTemplate(name: string, persona: string): AgentTemplate {
  return {
    id: CUSTOM_ID,
    name: name.trim() || "Custom agent",
    icon: "✦",
    department: "Custom",
    persona: persona.trim() || "A flexible generalist agent.",
    capabilities: ["code", "research", "writing"],
    level: "specialist",
  };
}

/** Templates grouped by department, in order of first appearance. */
export function groupByDepartment(templates: readonly AgentTemplate[]): [string, AgentTemplate[]][] {
  const groups = new Map<string, AgentTemplate[]>();
  for (const t of templates) {
    const dept = t.department || "General";
    const list = groups.get(dept) ?? [];
    list.push(t);
    groups.set(dept, list);
  }
  return [...groups.entries()];
}

export interface HirePlan {
  agentId: string;
  displayName: string;
  args: AgentCreateArgs;
}

/** The agent a choice would create, given the ids already taken. */
export function planHire(choice: HireChoice, customName: string, customPersona: string, taken: ReadonlySet<string>): HirePlan {
  const template = choice.kind === "custom" ? customTemplate(customName, customPersona) : choice.template;
  const baseId = choice.kind === "custom" ? agentIdSlug(customName) : template.id;
  const agentId = uniqueAgentId(baseId, taken);
  const displayName = choice.kind === "custom" ? customName.trim() : hiredTemplateName(template.name, template.id, agentId);
  return {
    agentId,
    displayName,
    args: {
      agentId,
      name: displayName,
      persona: template.persona ?? "",
      level: template.level ?? "specialist",
      capabilities: template.capabilities ?? [],
      avatar: template.icon || "🤖",
      color: "#3B82F6",
      config: { temperature: 0.7, maxTokens: 4096, tools: ["code", "file"], rules: [] },
    },
  };
}

export function canHire(choice: HireChoice | null, customName: string, hiring: boolean): boolean {
  if (!choice || hiring) return false;
  return choice.kind !== "custom" || customName.trim().length >= 2;
}
