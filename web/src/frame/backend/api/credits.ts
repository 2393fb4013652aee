import { query, type NoArgs } from "./reference";
import type { Id } from "./records";

/** Credits are whole US cents. */
export interface CreditBalance {
  balance: number;
  monthlyGrant: number;
  /** When the next grant arrives, ms since the epoch. */
  resetAt: number;
}

export interface CreditLedgerEntry {
  _id: Id;
  /** Words joined by underscores ("monthly_grant", "spend"). */
  kind: string;
  /** Signed whole credits. */
  delta: number;
  source?: string;
  note?: string;
  createdAt: number;
}

export const credits = {
  getMyBalance: query<NoArgs, CreditBalance | null>("credits:getMyBalance"),
  getLedger: query<{ limit: number }, CreditLedgerEntry[]>("credits:getLedger"),
};
