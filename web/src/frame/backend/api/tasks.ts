import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

export interface Task {
  _id: Id;
  title?: string;
  status?: string;
  hasPendingQuestion?: boolean;
}

export const tasks = {
  list: query<NoArgs, Task[]>("tasks:list"),
};
