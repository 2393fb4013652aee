// The briefs page's rules: card texts, the type filter, the
// creation arguments and the share outcome. No React, no back end.
import type { CurrentUser, Frame, FrameType, Id } from "../../../frame/backend";
import { BRIEF_TYPES } from "./editor/briefTypeModel";

export type TypeFilter = "all" | FrameType;

export const FILTERS: ReadonlyArray<{ id: TypeFilter; name: string }> = [{ id: "all", name: "All" }, ...BRIEF_TYPES.map((t) => ({ id: t.type, name: t.name }))];

export function filterCounts(frames: readonly Frame[]): Record<TypeFilter, number> {
  const counts = { all: frames.length } as Record<TypeFilter, number>;
  for (const t of BRIEF_TYPES) counts[t.type] = frames.filter((f) => f.type === t.type).length;
  return counts;
}

export function filterBriefs(frames: readonly Frame[], filter: TypeFilter): Frame[] {
  return filter === "all" ? [...frames] : frames.filter((f) => f.type === filter);
}

/** "No briefs yet" for all, else the type in lower case with an s: "No memos yet". */
export function emptyHeading(filter: TypeFilter): string {
  return filter === "all" ? "No briefs yet" : `No ${filter}s yet`;
}

export function blockCount(frame: Pick<Frame, "blockCount" | "blocks">): number {
  return frame.blockCount ?? frame.blocks?.length ?? 0;
}

/** Abbreviated month, day and year in US English: "Mar 4, 2026". */
export function cardDate(ms: number | undefined): string | undefined {
  if (ms === undefined || !Number.isFinite(ms)) return undefined;
  return new Date(ms).toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });
}

/** "3 blocks · Olivia Owner · Mar 4, 2026"; a missing creator or date is left out. */
export function cardMeta(frame: Pick<Frame, "blockCount" | "blocks" | "createdBy" | "createdAt">): string {
  const n = blockCount(frame);
  const parts = [`${n} ${n === 1 ? "block" : "blocks"}`];
  if (frame.createdBy) parts.push(frame.createdBy);
  const date = cardDate(frame.createdAt);
  if (date) parts.push(date);
  return parts.join(" · ");
}

/** Who the service records as the creator: the user's name, else e-mail, else "Unknown". */
export function creatorName(user: Pick<CurrentUser, "name" | "email"> | null | undefined): string {
  return user?.name || user?.email || "Unknown";
}

/** The signed-in user's organisation id, from the organisation record or the user's own field. */
export function organizationIdOf(user: CurrentUser | null | undefined): Id | undefined {
  return user?.organization?._id ?? user?.organizationId;
}

export interface NewBriefInput {
  title: string;
  description: string;
  type: FrameType;
}

/** The arguments of `frames.create`, or null when the trimmed title is empty or there is no organisation. */
export function createArgs(input: NewBriefInput, user: CurrentUser | null | undefined) {
  const title = input.title.trim();
  const organizationId = organizationIdOf(user);
  if (title === "" || organizationId === undefined) return null;
  const description = input.description.trim();
  return {
    title,
    ...(description ? { description } : {}),
    type: input.type,
    createdBy: creatorName(user),
    organizationId,
    blocks: [],
  };
}

/** The path of a brief's public page under the app's address. */
export function publicBriefPath(shareToken: string): string {
  return `/#brief/${shareToken}`;
}

/** How a share ended: copied, not copied (the link shown to copy by hand), or no shareable address in this build. */
export type ShareResult = { kind: "copied"; url: string } | { kind: "notCopied"; url: string } | { kind: "noAddress" };

export function shareMessage(result: ShareResult, justPublished: boolean): { tone: "success" | "info"; text: string } {
  const lead = justPublished ? "Brief published! " : "";
  switch (result.kind) {
    case "copied":
      return { tone: "success", text: `${lead}Link copied to clipboard` };
    case "notCopied":
      return { tone: "info", text: `${lead}Copy the link: ${result.url}` };
    case "noAddress":
      return {
        tone: "info",
        text: justPublished ? "Brief published, but this build has no shareable address to copy" : "This build has no shareable address to copy",
      };
  }
}
