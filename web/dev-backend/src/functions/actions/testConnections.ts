import { optional, text } from "../args";
import { action, defineModule, requireOrg } from "../registry";
import { checkAIConnection } from "../settingsAi";

export const actionsTestConnections = defineModule("actions/testConnections", {
  testAIConnection: action({
    args: { provider: text, apiKey: optional(text) },
    handler(ctx, args) {
      requireOrg(ctx);
      return checkAIConnection(ctx, args.provider, args.apiKey);
    },
  }),
});
