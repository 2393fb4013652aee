import { optional, text } from "../args";
import { action, defineModule, requireOrg } from "../registry";
import { checkAIConnection } from "../settingsAi";
import { checkGitConnection } from "../settingsWorkspace";

export const actionsTestConnections = defineModule("actions/testConnections", {
  testAIConnection: action({
    args: { provider: text, apiKey: optional(text) },
    handler(ctx, args) {
      requireOrg(ctx);
      return checkAIConnection(ctx, args.provider, args.apiKey);
    },
  }),
  // The "Workspace" tab's Git check
  testGitConnection: action({
    args: { provider: text, token: optional(text) },
    handler(ctx, args) {
      requireOrg(ctx);
      return checkGitConnection(ctx, args.provider, args.token);
    },
  }),
});
