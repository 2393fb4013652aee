import { canonicalPath } from "../wire";
import { auth } from "./auth";
import type { Fn, Module } from "./registry";
import { agentProposals, conversations, costs, frames, notifications, shellAgents, shellSettings } from "./shell";
import { activities, agents, approvals, devices, projects, settings, tasks, users } from "./workspace";

// Every function the local back end answers, by wire name ("module:function").
const modules: Record<string, Module> = {
  auth, users, tasks, activities, approvals, devices, projects,
  agents: { ...agents, ...shellAgents },
  settings: { ...settings, ...shellSettings },
  notifications, frames, costs, agentProposals, conversations,
};

export function findFunction(udfPath: string): Fn | undefined {
  const [mod, name] = canonicalPath(udfPath).split(":") as [string, string];
  const m = modules[mod];
  return m && Object.hasOwn(m, name) ? m[name] : undefined;
}

export function notFoundText(udfPath: string): string {
  return `Could not find public function for '${canonicalPath(udfPath)}'. Did you forget to run \`npx convex dev\` or \`npx convex deploy\`?`;
}
