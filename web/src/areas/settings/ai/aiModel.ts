import type { RoutingRule } from "../../../frame/backend";
import { escalationModelOptions, routingModelOptions, type RoutingModelOption } from "./catalog";

// Display rules of the routing, triage and escalation sections.

export type RateTone = "good" | "warn" | "bad";

/** A success rate as a whole percentage and its colour band: green from 0.8, amber from 0.5, red below. */
export function successRate(rate: number): { text: string; tone: RateTone } {
  return { text: `${Math.round(rate * 100)}%`, tone: rate >= 0.8 ? "good" : rate >= 0.5 ? "warn" : "bad" };
}

/**
 * "Max Turns" as typed: what reads as a whole number is kept (also outside
 * 10 to 100); what does not, or reads as 0, becomes 40.
 */
export function maxTurnsFrom(typed: string): number {
  return Number.parseInt(typed, 10) || 40;
}

/** The models a level can choose; a stored model outside the list is offered first, under its id. */
export function escalationChoices(stored: string): ReadonlyArray<{ value: string; label: string }> {
  return escalationModelOptions.some((o) => o.value === stored) || stored === ""
    ? escalationModelOptions
    : [{ value: stored, label: stored }, ...escalationModelOptions];
}

/**
 * A rule's model choices and which is chosen: the option with the rule's
 * provider and model; a stored pair outside the list is offered first.
 */
export function ruleChoices(rule: RoutingRule): { options: readonly RoutingModelOption[]; chosen: number } {
  const at = routingModelOptions.findIndex((o) => o.provider === rule.provider && o.model === rule.model);
  if (at !== -1) return { options: routingModelOptions, chosen: at };
  return { options: [{ provider: rule.provider, model: rule.model, label: `${rule.model} (${rule.provider})` }, ...routingModelOptions], chosen: 0 };
}

/** An override's choices: it stores the model alone, so where two options share it the first is chosen. */
export function overrideChoices(model: string): { options: readonly RoutingModelOption[]; chosen: number } {
  const at = routingModelOptions.findIndex((o) => o.model === model);
  if (at !== -1) return { options: routingModelOptions, chosen: at };
  return { options: [{ provider: "", model, label: model }, ...routingModelOptions], chosen: 0 };
}

/** The provider-key line's label: the host name of the vendor's page. */
export function hostOf(url: string): string {
  try {
    return new URL(url).hostname;
  } catch {
    return url;
  }
}
