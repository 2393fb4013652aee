// The nested back-end modules under "actions/", one line each, sorted by wire name.
export * from "./ragChat";
