import type { Doc } from "../store";
import { seedSettingsAi } from "../seed/settingsAi";
import { boolean } from "./args";
import { currentUser, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";
import { cloudKeyStored, executionMode, settingsAiFunctions } from "./settingsAi";

// The organisation's settings as the frame reads them: execution status and
// settings, the Duvoviride switch, onboarding, uploads.

function organization(ctx: Ctx): Doc | null {
  const user = currentUser(ctx);
  return user && typeof user.organizationId === "string" ? ctx.db.get("organizations", user.organizationId) : null;
}

const preferredDevice = (ctx: Ctx) => orgRows(ctx, "devices").find((d) => d.isPreferred === true);

export const settings = defineModule("settings", {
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
  // With the coding tools' sign-in state of the preferred device.
  getExecutionConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    return {
      cliAuthStatus: preferredDevice(ctx)?.cliAuthStatus ?? {},
      executorSecretMasked: "••••••••",
      fullAutonomyDefault: organization(ctx)?.fullAutonomyDefault === true,
      openCodeEndpoint: String(organization(ctx)?.openCodeEndpoint ?? ""),
    };
  }),
  setFullAutonomyDefault: mutation({
    args: { enabled: boolean },
    role: "admin",
    handler(ctx, args) {
      ctx.db.patch("organizations", requireOrg(ctx), { fullAutonomyDefault: args.enabled });
      return null;
    },
  }),
  getSuperagentConfig: query((ctx) => (currentUser(ctx) ? { enabled: false } : null)),
  getOnboardingStatus: query((ctx) => (currentUser(ctx) ? { completed: organization(ctx)?.onboardingCompleted === true } : null)),
  generateUploadUrl: mutation((ctx) => {
    requireOrg(ctx);
    return ctx.uploadUrl();
  }),
  // The settings page's frame and its "AI & Models" tab
  ...settingsAiFunctions,
}, seedSettingsAi);
