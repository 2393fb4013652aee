import { seedSettingsAi } from "../seed/settingsAi";
import { boolean, oneOf, optional } from "./args";
import { currentUser, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";
import { cloudKeyStored, executionMode, settingsAiFunctions } from "./settingsAi";
import { executionConfigOf, organization, setFullAutonomy, settingsExecutionFunctions } from "./settingsExecution";
import { seedSettingsExecution } from "../seed/settingsExecution";
import { settingsEmailFunctions } from "./settingsEmail";
import { settingsKnowledgeFunctions } from "./settingsKnowledge";
import { settingsComposioFunctions } from "./settingsComposio";
import { seedSettingsKnowledge } from "../seed/settingsKnowledge";
import { settingsChannelsFunctions } from "./settingsChannels";
import { seedSettingsChannels } from "../seed/settingsChannels";
import { settingsSupportFunctions } from "./settingsSupport";
import { settingsWorkspaceFunctions } from "./settingsWorkspace";
import { seedSettingsWorkspace } from "../seed/settingsWorkspace";
import { settingsMcpSkillFunctions } from "./settingsMcpSkills";
import { settingsOnboardingFunctions } from "./settingsOnboarding";
import { seedNewOrganization } from "../seed/onboarding";

// The organisation's settings as the frame reads them: execution status and
// settings, the Duvoviride switch, onboarding, uploads.

const preferredDevice = (ctx: Ctx) => orgRows(ctx, "devices").find((d) => d.isPreferred === true);

export const settings = defineModule(
  "settings",
  {
    getExecutorHealth: query((ctx) => {
      if (!currentUser(ctx)) return null;
      const device = preferredDevice(ctx);
      const hasCloudApi = cloudKeyStored(ctx);
      return {
        activeMode: executionMode(ctx, hasCloudApi),
        hasCloudApi,
        executorAlive: device?.connected === true,
        executorClientId: device?.clientId,
        executorLastPoll: device?.lastPollAt,
        cliAuthStatus: device?.cliAuthStatus ?? {},
        parallelEngines: ["cli"],
      };
    }),
    // The stored execution record with the executor secret and the coding tools' sign-in state.
    getExecutionConfig: query((ctx) => executionConfigOf(ctx)),
    setFullAutonomyDefault: mutation({
      args: { enabled: boolean },
      role: "admin",
      handler: (ctx, args) => setFullAutonomy(ctx, args.enabled),
    }),
    getSuperagentConfig: query((ctx) => (currentUser(ctx) ? { enabled: organization(ctx)?.superagentEnabled === true } : null)),
    getOnboardingStatus: query((ctx) => (currentUser(ctx) ? { completed: organization(ctx)?.onboardingCompleted === true } : null)),
    generateUploadUrl: mutation((ctx) => {
      requireOrg(ctx);
      return ctx.uploadUrl();
    }),
    // The settings page's frame and its "AI & Models" tab
    ...settingsAiFunctions,
    // The "AI Browse" tab's switch
    getSkyvernConfig: query((ctx) => (currentUser(ctx) ? { enabled: organization(ctx)?.skyvernEnabled === true } : null)),
    setSkyvernEnabled: mutation({
      args: { enabled: boolean },
      handler(ctx, args) {
        ctx.db.patch("organizations", requireOrg(ctx), { skyvernEnabled: args.enabled });
        return null;
      },
    }),
    // The "Execution" tab's cloud sandbox and cloud fallback
    ...settingsExecutionFunctions,
    // The support mailbox (the integrations page's e-mail panel)
    ...settingsEmailFunctions,
    // The "Connected Channels" tab: the Slack channel monitor, Watch Mode and the morning check-in
    ...settingsChannelsFunctions,
    // The support page's automation level
    ...settingsSupportFunctions,
    // The "Workspace" tab: Git settings and the brand
    ...settingsWorkspaceFunctions,
    // The Duvoviride mode switch of the agents tab: admins only, and never on without the risk acknowledged
    setSuperagentEnabled: mutation({
      args: { enabled: boolean, acknowledgeFilesystemRisk: optional(boolean) },
      role: "admin",
      handler(ctx, args) {
        if (args.enabled && args.acknowledgeFilesystemRisk !== true) {
          throw new Error("Acknowledge the filesystem-access risk before enabling Duvoviride mode");
        }
        ctx.db.patch("organizations", requireOrg(ctx), { superagentEnabled: args.enabled });
        return null;
      },
    }),
    // The "Knowledge" tab's known Obsidian vaults
    ...settingsKnowledgeFunctions,
    // The integrations hub and the "Composio" tab
    ...settingsComposioFunctions,
    // The usage page's dollars-or-credits switch
    getDisplayMode: query((ctx) => {
      const mode = organization(ctx)?.displayMode;
      return mode === "credits" || mode === "dollars" ? mode : null;
    }),
    setDisplayMode: mutation({
      args: { mode: oneOf("dollars", "credits") },
      handler(ctx, args) {
        ctx.db.patch("organizations", requireOrg(ctx), { displayMode: args.mode });
        return null;
      },
    }),
    // The skill library's MCP server skills
    ...settingsMcpSkillFunctions,
    // The onboarding wizard: its choices, skipping it, and the brand logo
    ...settingsOnboardingFunctions,
  },
  (ctx) => {
    seedSettingsAi(ctx);
    seedSettingsExecution(ctx);
    seedSettingsChannels(ctx);
    seedSettingsWorkspace(ctx);
    seedSettingsKnowledge(ctx);
    // The onboarding wizard: an organisation that has not been onboarded
    seedNewOrganization(ctx);
  },
);
