import { boolean, list, optional, text } from "./args";
import { mutation, requireOrg, type Fn } from "./registry";
import { orgRow, writeOrgRow } from "./settingsAi";
import { storeExecutionFields } from "./settingsExecution";

// The onboarding wizard's functions, part of the "settings" module:
// completing it records the choices where the AI and execution settings
// read them; skipping it marks it done without choices; the brand logo is
// the storage id of an uploaded file.

export const settingsOnboardingFunctions: Record<string, Fn> = {
  completeOnboarding: mutation({
    args: {
      aiProvider: text,
      anthropicApiKey: optional(text),
      openaiApiKey: optional(text),
      useAgentTeams: boolean,
      useCodexOrchestrator: boolean,
      autoExecuteTasks: boolean,
      supportAutoEnabled: boolean,
      supportPresets: list(text),
    },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const provider = args.aiProvider.trim();
      if (provider === "") throw new Error("Choose an AI provider");
      // A key sent is stored beside the ones already kept; none is read back.
      const keys = { ...((orgRow(ctx, "aiConfigs")?.keys as Record<string, string> | undefined) ?? {}) };
      if (args.anthropicApiKey) keys.anthropicApiKey = args.anthropicApiKey;
      if (args.openaiApiKey) keys.openaiApiKey = args.openaiApiKey;
      writeOrgRow(ctx, "aiConfigs", { provider, keys });
      const { useAgentTeams, useCodexOrchestrator, autoExecuteTasks, supportAutoEnabled } = args;
      storeExecutionFields(ctx, { useAgentTeams, useCodexOrchestrator, autoExecuteTasks });
      ctx.db.patch("organizations", organizationId, {
        onboardingCompleted: true,
        supportAutoEnabled,
        supportPresets: supportAutoEnabled ? args.supportPresets : [],
      });
      return null;
    },
  }),
  skipOnboarding: mutation((ctx) => {
    ctx.db.patch("organizations", requireOrg(ctx), { onboardingCompleted: true, onboardingSkipped: true });
    return null;
  }),
  saveBrandLogo: mutation({
    args: { logoUrl: text },
    handler(ctx, args) {
      if (args.logoUrl.trim() === "") throw new Error("No logo was uploaded");
      writeOrgRow(ctx, "brandConfigs", { logoUrl: args.logoUrl });
      return null;
    },
  }),
};
