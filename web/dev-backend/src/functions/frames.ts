import { seedFrames } from "../seed/frames";
import { text } from "./args";
import { defineModule, orgRows, query } from "./registry";

export const frames = defineModule(
  "frames",
  {
    list: query((ctx) => orgRows(ctx, "frames")),
    // Readable without sign-in: the public page of a published brief.
    getByShareToken: query({
      args: { shareToken: text },
      handler: (ctx, args) => ctx.db.find("frames", (f) => f.shareToken === args.shareToken && f.published === true),
    }),
  },
  seedFrames,
);
