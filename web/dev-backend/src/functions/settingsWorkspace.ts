import { boolean, optional, text } from "./args";
import { currentUser, mutation, query, type Ctx, type Fn } from "./registry";
import { orgRow, scriptedConnectionAnswer, writeOrgRow } from "./settingsAi";

// The "Workspace" tab's settings, part of the "settings" module: the Git
// update (tokens are kept, only their flags are read back through
// getGitConfig) and the brand. The Git check is a stand-in: nothing leaves
// this computer.

const brandFields = ["brandContext", "brandVoice", "brandTone", "brandTerminology", "brandAccentColor"] as const;

export const settingsWorkspaceFunctions: Record<string, Fn> = {
  updateGitConfig: mutation({
    args: {
      provider: text,
      githubToken: optional(text),
      gitlabToken: optional(text),
      defaultBranch: text,
      autoCreatePR: boolean,
      autoPush: boolean,
    },
    handler(ctx, args) {
      const { provider, defaultBranch, autoCreatePR, autoPush } = args;
      // A token left out (or sent empty) keeps the stored one.
      writeOrgRow(ctx, "gitConfigs", {
        provider,
        defaultBranch,
        autoCreatePR,
        autoPush,
        ...(args.githubToken ? { githubToken: args.githubToken } : {}),
        ...(args.gitlabToken ? { gitlabToken: args.gitlabToken } : {}),
      });
      return null;
    },
  }),
  getBrandConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const row = orgRow(ctx, "brandConfigs");
    const out: Record<string, unknown> = {};
    for (const key of brandFields) if (typeof row?.[key] === "string") out[key] = row[key];
    return out;
  }),
  // Stores the fields sent: the onboarding wizard sends the four texts alone and keeps the stored colour.
  updateBrandConfig: mutation({
    args: {
      brandContext: optional(text),
      brandVoice: optional(text),
      brandTone: optional(text),
      brandTerminology: optional(text),
      brandAccentColor: optional(text),
    },
    handler(ctx, args) {
      const { brandContext, brandVoice, brandTone, brandTerminology, brandAccentColor } = args;
      writeOrgRow(ctx, "brandConfigs", { brandContext, brandVoice, brandTone, brandTerminology, brandAccentColor });
      return null;
    },
  }),
};

const gitHosts: Readonly<Record<string, { name: string; credential: string; stored?: "githubToken" | "gitlabToken" }>> = {
  github: { name: "GitHub", credential: "token", stored: "githubToken" },
  gitlab: { name: "GitLab", credential: "token", stored: "gitlabToken" },
  bitbucket: { name: "Bitbucket", credential: "app password" },
};

/**
 * The stand-in for checking a Git host. A test scripts the next answer with a
 * "connectionAnswers" row; otherwise a host passes when a credential is given
 * or (GitHub, GitLab) stored, and "local" has nothing to reach.
 */
export function checkGitConnection(ctx: Ctx, provider: string, token: string | undefined): { success: boolean; message: string } {
  const scripted = scriptedConnectionAnswer(ctx, provider);
  if (scripted) return scripted;
  if (provider === "local") return { success: true, message: "Local Git only: agents commit on their computer, so there is no remote to reach." };
  const host = gitHosts[provider];
  if (!host) return { success: false, message: `Unknown Git provider: ${provider}` };
  const stored = host.stored ? Boolean(orgRow(ctx, "gitConfigs")?.[host.stored]) : false;
  if (!token && !stored) return { success: false, message: `No ${host.name} ${host.credential}: enter one and test again.` };
  return { success: true, message: `Connected to ${host.name}: the ${host.credential} works.` };
}
