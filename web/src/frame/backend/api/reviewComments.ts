import type { Id } from "./records";
import { mutation, query } from "./reference";

/** A review comment on one line of a changed file. */
export interface ReviewComment {
  _id: Id;
  taskId?: Id;
  filePath: string;
  /** Counted from 1 in the text the comment was made on. */
  lineNumber: number;
  content: string;
  author: string;
  /** Milliseconds since the epoch. */
  createdAt: number;
  resolved: boolean;
}

export const reviewComments = {
  listByTask: query<{ taskId: Id }, ReviewComment[]>("reviewComments:listByTask"),
  add: mutation<{ taskId: Id; filePath: string; lineNumber: number; content: string }, Id>("reviewComments:add"),
  resolve: mutation<{ id: Id }, null>("reviewComments:resolve"),
};
