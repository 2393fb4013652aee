import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** A one-click mission room: a parent task with one child per role. */
export interface TeamTemplate {
  id: string;
  name: string;
  emoji?: string;
  blurb?: string;
}

export interface TeamLaunch {
  templateName: string;
  parentId: Id;
}

export const teamTemplates = {
  list: query<NoArgs, TeamTemplate[]>("teamTemplates:list"),
  launch: mutation<{ templateId: string; title: string; targetDeviceId?: string }, TeamLaunch>("teamTemplates:launch"),
};
