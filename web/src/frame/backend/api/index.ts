// The back-end functions the pages call, as `api.<module>.<fn>`, and every
// record type. Modules are listed in `modules.ts`.
export * as api from "./modules";
export type * from "./modules";
export type { Id } from "./records";
