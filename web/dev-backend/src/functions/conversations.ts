import { defineModule, orgRows, query } from "./registry";

export const conversations = defineModule("conversations", { list: query((ctx) => orgRows(ctx, "conversations")) });
