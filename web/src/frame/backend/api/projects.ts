import { query, type NoArgs } from "./reference";

export const projects = {
  list: query<NoArgs, unknown[]>("projects:list"),
};
