import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

/** A publishing account's standing with the growth agent's guardrails. */
export interface AccountHealth {
  accountId: Id;
  label?: string;
  platform: string;
  status: "healthy" | "cooling" | "flagged" | "banned" | string;
  actionsLast24h: number;
  /** Both missing until recorded. */
  karma?: number;
  accountAgeDays?: number;
}

export const growthGuardrails = {
  getKillSwitch: query<NoArgs, { on: boolean }>("growthGuardrails:getKillSwitch"),
  setKillSwitch: mutation<{ on: boolean }, null>("growthGuardrails:setKillSwitch"),
  listAccountHealth: query<NoArgs, AccountHealth[]>("growthGuardrails:listAccountHealth"),
  clearAccountFlag: mutation<{ accountId: Id }, null>("growthGuardrails:clearAccountFlag"),
  setAccountWarmup: mutation<{ accountId: Id; karma?: number; accountAgeDays?: number }, null>("growthGuardrails:setAccountWarmup"),
};
