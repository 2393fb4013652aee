import { skip, useBackendAuth, type Skip } from "./hooks";

/** The arguments of a live query once signed in, the skip marker before. */
export function useSignedInArgs<T>(args: T): T | Skip {
  return useBackendAuth().isAuthenticated ? args : skip;
}
