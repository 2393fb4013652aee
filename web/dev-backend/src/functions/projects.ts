import { defineModule, orgRows, query } from "./registry";

export const projects = defineModule("projects", { list: query((ctx) => orgRows(ctx, "projects")) });
