import type { Id } from "./records";
import { query } from "./reference";

/** A plan, report or deliverable a task produced. */
export interface TaskDocument {
  _id: Id;
  taskId: Id;
  title?: string;
  type?: string;
}

export const documents = {
  /** A task's documents; without `taskId` every document of the organisation. */
  list: query<{ taskId?: Id }, TaskDocument[]>("documents:list"),
};
