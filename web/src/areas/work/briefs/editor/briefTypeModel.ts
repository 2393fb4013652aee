// The brief types: each type's mark, name and badge colour, shared by the
// briefs list and the editor's document head. No React, no back end.
import type { FrameType } from "../../../../frame/backend";
import { accentVar } from "../../../../frame/design";

export interface BriefTypeInfo {
  type: FrameType;
  mark: string;
  name: string;
  /** The badge colour: a palette accent as a CSS value. */
  color: string;
}

export const BRIEF_TYPES: readonly BriefTypeInfo[] = [
  { type: "report", mark: "📊", name: "Report", color: accentVar("blue") },
  { type: "dashboard", mark: "🖥", name: "Dashboard", color: accentVar("violet") },
  { type: "presentation", mark: "🎞", name: "Presentation", color: accentVar("rose") },
  { type: "memo", mark: "📝", name: "Memo", color: accentVar("amber") },
  { type: "battlecard", mark: "⚔", name: "Battlecard", color: accentVar("emerald") },
];

/** A brief type's mark, name and colour; an unknown or missing type gets a plain badge with its own text. */
export function briefTypeInfo(type: string | undefined): { mark: string; name: string; label: string; color: string } {
  const known = BRIEF_TYPES.find((t) => t.type === type);
  if (known) return { ...known, label: known.type };
  return { mark: "📄", name: type || "Brief", label: type || "brief", color: accentVar("sky") };
}
