// Records shared by several back-end modules. A record owned by one module is
// declared in that module's file.

export type Id = string;
