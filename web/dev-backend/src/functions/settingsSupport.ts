import { oneOf } from "./args";
import { currentUser, mutation, query, requireOrg } from "./registry";
import { organization } from "./settingsExecution";

// How far the service may answer support tickets by itself, part of the
// "settings" module. A level never set reads as "off".

export const settingsSupportFunctions = {
  getSupportConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const autonomy = organization(ctx)?.supportAutonomy;
    return { autonomy: typeof autonomy === "string" ? autonomy : "off" };
  }),
  setSupportAutonomy: mutation({
    args: { autonomy: oneOf("off", "draft", "hybrid", "auto") },
    handler(ctx, args) {
      ctx.db.patch("organizations", requireOrg(ctx), { supportAutonomy: args.autonomy });
      return null;
    },
  }),
};
