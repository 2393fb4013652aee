import { query, type NoArgs } from "./reference";

export const conversations = {
  list: query<NoArgs, unknown[]>("conversations:list"),
};
