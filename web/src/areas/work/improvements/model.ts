// The improvements queue's rules: the kind badge, the age, and the page's
// card state (one expanded card, one reject form with a shared reason, one
// card whose decision is being sent).

import { relativeAge } from "../../../frame/design";
export type KindTone = "green" | "amber";

export function kindBadge(kind: unknown): { label: string; tone: KindTone } {
  return kind === "skill" ? { label: "Proposed skill", tone: "green" } : { label: "Persona refinement", tone: "amber" };
}

/** Whole minutes, hours or days since `createdAt`; under a minute, or in the future, "just now". */
export function proposalAge(createdAt: number, now: number): string {
  return relativeAge(createdAt, { compact: { now, recent: { under: 60_000, text: "just now" } } });
}

export function rejectArgs(id: string, reason: string): { id: string; note?: string } {
  const note = reason.trim();
  return note === "" ? { id } : { id, note };
}

export interface CardsState {
  expandedId: string | null;
  rejectOpenId: string | null;
  reason: string;
  workingId: string | null;
}

export const initialCards: CardsState = Object.freeze({ expandedId: null, rejectOpenId: null, reason: "", workingId: null });

export type CardsEvent =
  | { type: "toggleExpand"; id: string }
  | { type: "toggleReject"; id: string }
  | { type: "cancelReject" }
  | { type: "reason"; text: string }
  | { type: "send"; id: string }
  | { type: "settled"; id: string; closeForm: boolean };

export function cardsReducer(state: CardsState, event: CardsEvent): CardsState {
  switch (event.type) {
    case "toggleExpand":
      return { ...state, expandedId: state.expandedId === event.id ? null : event.id };
    case "toggleReject":
      // The reason belongs to the page, not to a card: it follows the form.
      return { ...state, rejectOpenId: state.rejectOpenId === event.id ? null : event.id };
    case "cancelReject":
      return { ...state, rejectOpenId: null, reason: "" };
    case "reason":
      return { ...state, reason: event.text };
    case "send":
      return { ...state, workingId: event.id };
    case "settled": {
      // A call that settles after another card took the mark leaves that card's mark alone.
      const next = state.workingId === event.id ? { ...state, workingId: null } : state;
      if (event.closeForm && next.rejectOpenId === event.id) return { ...next, rejectOpenId: null, reason: "" };
      return next;
    }
  }
}

export const texts = {
  title: "Improvements",
  intro: "Agent-proposed skills and persona refinements. Review and accept the ones you trust — accepted changes apply to that agent's next run.",
  emptyTitle: "Nothing to review",
  emptyBody:
    "Your agents will surface proposed skills (after 3+ similar tasks of the same type) and persona refinements (after a week of approval feedback) here.",
  acceptTooltip: "Append to agent's persona",
  reasonPlaceholder: "Optional reason (helps the proposer next time)",
} as const;
