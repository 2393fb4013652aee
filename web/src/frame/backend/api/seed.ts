import { mutation, type NoArgs } from "./reference";

export const seed = {
  /** Fills the organisation with sample agents, tasks and activities. */
  all: mutation<NoArgs, null>("seed:all"),
};
