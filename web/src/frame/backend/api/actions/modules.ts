// The back end's "actions/…" modules, one line each, sorted by wire name.
export * from "./syncEmail";
