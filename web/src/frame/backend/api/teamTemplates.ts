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
  launch: mutation<TeamLaunchArgs, TeamLaunch>("teamTemplates:launch"),
};

// The workrooms page: a template's roles, and a launch's description.
export interface TeamTemplate {
  roles?: string[];
}

export type TeamLaunchArgs = { templateId: string; title: string; description?: string; targetDeviceId?: string };
