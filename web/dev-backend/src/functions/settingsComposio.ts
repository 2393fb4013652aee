import { boolean, list, object, oneOf, optional, text } from "./args";
import { currentUser, mutation, query, requireOrg, type Fn } from "./registry";
import { organization } from "./settingsExecution";

// The organisation's Composio settings (the long tail of tools): the switch,
// the user id connections are scoped under, the enabled toolkits and each
// toolkit's nickname and visibility. The server holds no Composio key here.

const toolkitMeta = object({ slug: text, nickname: text, visibility: oneOf("team-only", "just-me", "org-wide") });

export const settingsComposioFunctions: Record<string, Fn> = {
  getComposioSettings: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const org = organization(ctx);
    return {
      enabled: org?.composioEnabled === true,
      ...(typeof org?.composioUserId === "string" ? { userId: org.composioUserId } : {}),
      enabledToolkits: Array.isArray(org?.composioToolkits) ? org.composioToolkits : [],
      toolkitMetadata: (org?.composioToolkitMeta as Record<string, unknown> | undefined) ?? {},
      hasServerKey: false,
    };
  }),
  // One field per call; the hub's calls carry `enabled` true beside the toolkit list or one toolkit's details.
  setComposioConfig: mutation({
    args: { enabled: optional(boolean), userId: optional(text), enabledToolkits: optional(list(text)), toolkitMeta: optional(toolkitMeta) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const given = Object.values(args).filter((v) => v !== undefined).length;
      const hubForm = given === 2 && args.enabled === true && (args.enabledToolkits !== undefined || args.toolkitMeta !== undefined);
      if (given !== 1 && !hubForm) throw new Error("Send one Composio setting at a time");
      const patch: Record<string, unknown> = {};
      if (args.enabled !== undefined) patch.composioEnabled = args.enabled;
      if (args.userId !== undefined) patch.composioUserId = args.userId.trim();
      if (args.enabledToolkits !== undefined) patch.composioToolkits = [...new Set(args.enabledToolkits.map((s) => s.trim()).filter((s) => s !== ""))];
      if (args.toolkitMeta !== undefined) {
        const { slug, nickname, visibility } = args.toolkitMeta;
        const meta = (organization(ctx)?.composioToolkitMeta as Record<string, unknown> | undefined) ?? {};
        patch.composioToolkitMeta = { ...meta, [slug]: { nickname: nickname.trim(), visibility } };
      }
      ctx.db.patch("organizations", organizationId, patch);
      return null;
    },
  }),
};
