import type { McpServerConfig, Skill, SkillAgentCreateArgs, SkillBundle } from "../../../frame/backend";
import { palette } from "../../../frame/design";

// The skill library's pure rules: the sections, the header figure, the MCP
// server an install adds, the agent prefilled after it, and the bundle texts.

const isInstalled = (s: Skill) => s.status === "installed" || s.status === "disabled";
const installTime = (s: Skill) => s.installedAt ?? s.updatedAt ?? 0;

export interface SkillSections {
  installed: Skill[];
  catalog: Skill[];
  proposed: Skill[];
}

/** Installed (and disabled) newest first; the catalog by display name; proposals apart. */
export function skillSections(skills: readonly Skill[]): SkillSections {
  const name = (s: Skill) => s.displayName ?? s.slug;
  return {
    installed: skills.filter(isInstalled).sort((a, b) => installTime(b) - installTime(a)),
    catalog: skills.filter((s) => s.status === "available" && s.proposed !== true).sort((a, b) => name(a).localeCompare(name(b))),
    proposed: skills.filter((s) => s.status === "available" && s.proposed === true),
  };
}

/** "<installed> / <catalog>": the count query's answer, else the installed rows; "—" for an empty list. */
export function headerFigure(counted: number | undefined, skills: readonly Skill[] | undefined): string {
  const list = skills ?? [];
  const installed = counted ?? list.filter(isInstalled).length;
  return `${installed} / ${list.length === 0 ? "—" : list.length}`;
}

/** The server an MCP server skill adds: its install command's first word and the rest split at single spaces. */
export function mcpServerOf(skill: Skill): McpServerConfig {
  const words = skill.installCommand ? skill.installCommand.split(" ") : ["npx"];
  return { id: skill.slug, name: skill.displayName ?? skill.slug, command: words[0]!, args: words.slice(1), enabled: true };
}

export const isMcpServerSkill = (skill: Skill) => skill.category === "mcp-servers";

export interface AgentForm {
  agentId: string;
  name: string;
  persona: string;
  level: string;
  capabilities: string;
  avatar: string;
}

export const agentLevels = ["lead", "specialist", "intern"] as const;

/** The slug with every character but lower-case letters, digits and "-" replaced by "-". */
export const agentIdOf = (slug: string) => slug.replace(/[^a-z0-9-]/g, "-");

export function agentFormOf(skill: Skill): AgentForm {
  return {
    agentId: agentIdOf(skill.slug),
    name: skill.displayName ?? skill.slug,
    persona: skill.description ?? "",
    level: "specialist",
    capabilities: (skill.tags ?? []).slice(0, 5).join(", "),
    avatar: skill.icon ?? "",
  };
}

/** "a, ,b" → ["a", "b"]. */
export const capabilitiesOf = (text: string) =>
  text
    .split(",")
    .map((c) => c.trim())
    .filter((c) => c !== "");

export function createAgentArgs(form: AgentForm): SkillAgentCreateArgs {
  const { agentId, name, persona, level, avatar } = form;
  return { agentId, name, persona, level, capabilities: capabilitiesOf(form.capabilities), ...(avatar !== "" ? { avatar } : {}) };
}

export const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

/** The bundle's skill chip: "1 SKILL", "3 SKILLS". */
export const bundleSkillChip = (count: number) => `${count} SKILL${count === 1 ? "" : "S"}`;

export function bundleBanner(bundle: SkillBundle, installed: number): string {
  return installed > 0 ? `Installed ${plural(installed, "skill")} from ${bundle.name}` : `${bundle.name} already installed`;
}

/** The catalog sync chip: "+<added> NEW" or "UP TO DATE". */
export const syncChip = (added: number) => (added > 0 ? `+${added} NEW` : "UP TO DATE");

// The header bands of the bundle styles the service publishes; any other
// style gets one solid palette colour picked by its name.
const bands: Readonly<Record<string, string>> = {
  "bundle-ocean": `linear-gradient(135deg, ${palette.blue}, ${palette.sky})`,
  "bundle-sunset": `linear-gradient(135deg, ${palette.coral}, ${palette.amber})`,
  "bundle-forest": `linear-gradient(135deg, ${palette.emerald}, ${palette.green})`,
  "bundle-night": `linear-gradient(135deg, ${palette.violet}, ${palette.lilac})`,
};
const fallbackBands = [palette.lilac, palette.yellow, palette.pink, palette.sky, palette.green] as const;

export function bundleBand(gradient: string): string {
  const known = Object.hasOwn(bands, gradient) ? bands[gradient] : undefined;
  if (known) return known;
  let hash = 0;
  for (const ch of gradient) hash = (hash * 31 + ch.charCodeAt(0)) >>> 0;
  return fallbackBands[hash % fallbackBands.length]!;
}

/** The arguments of the catalog query: the settled search, left out when empty. */
export const listArgs = (settled: string): { search?: string } => (settled === "" ? {} : { search: settled });
