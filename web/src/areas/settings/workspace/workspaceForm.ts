import type { BrandConfig, BrandConfigUpdate, GitConfig, UpdateGitConfigArgs } from "../../../frame/backend";
import { DEFAULT_ACCENT } from "../../../frame/page";

// The "Workspace" tab's two forms and the pure rules that fill them from
// their records and build the calls. Credentials are write-only: never
// filled from a record, emptied after a successful save.

export type GitCredential = "githubToken" | "gitlabToken" | "bitbucketPassword";

export interface GitForm {
  provider: string;
  githubToken: string;
  gitlabToken: string;
  /** Used only by the connection test: the Git settings have no place for it. */
  bitbucketPassword: string;
  /** Which credential fields are unmasked. */
  shown: Record<GitCredential, boolean>;
  defaultBranch: string;
  autoCreatePR: boolean;
  autoPush: boolean;
}

export type BrandForm = Required<BrandConfig>;

export const ACCENT_PATTERN = /^#[0-9a-fA-F]{6}$/;
export { DEFAULT_ACCENT };

const masked: GitForm["shown"] = { githubToken: false, gitlabToken: false, bitbucketPassword: false };

export const initialGitForm = (): GitForm => ({
  provider: "local",
  githubToken: "",
  gitlabToken: "",
  bitbucketPassword: "",
  shown: masked,
  defaultBranch: "main",
  autoCreatePR: true,
  autoPush: true,
});

export const initialBrandForm = (): BrandForm => ({
  brandContext: "",
  brandVoice: "",
  brandTone: "",
  brandTerminology: "",
  brandAccentColor: DEFAULT_ACCENT,
});

export interface GitProviderOption {
  id: string;
  title: string;
  mark: string;
  description: string;
  recommended?: boolean;
}

export const gitProviders: readonly GitProviderOption[] = [
  { id: "local", title: "Local Only", mark: "L", description: "No remote push" },
  { id: "github", title: "GitHub", mark: "G", description: "Push & create PRs", recommended: true },
  { id: "gitlab", title: "GitLab", mark: "GL", description: "Push & create MRs" },
  { id: "bitbucket", title: "Bitbucket", mark: "B", description: "Push & create PRs" },
];

export interface CredentialBlock {
  field: GitCredential;
  label: string;
  /** The placeholder while nothing is stored, and while something is (when the record says so). */
  placeholder: string;
  stored?: "hasGithubToken" | "hasGitlabToken";
  hint: string;
  scope: string;
  page: string;
}

export const TOKEN_IS_SET = "Token is set (enter new to change)";

export const credentialBlocks: Readonly<Record<string, CredentialBlock>> = {
  github: {
    field: "githubToken",
    label: "GitHub Personal Access Token",
    placeholder: "ghp_xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    stored: "hasGithubToken",
    hint: "Create a token with",
    scope: "repo",
    page: "https://github.com/settings/tokens",
  },
  gitlab: {
    field: "gitlabToken",
    label: "GitLab Personal Access Token",
    placeholder: "glpat-xxxxxxxxxxxxxxxxxxxx",
    stored: "hasGitlabToken",
    hint: "Create a token with",
    scope: "api",
    page: "https://gitlab.com/-/user_settings/personal_access_tokens",
  },
  bitbucket: {
    field: "bitbucketPassword",
    label: "Bitbucket App Password",
    placeholder: "App password...",
    hint: "Create an app password with",
    scope: "repository:write",
    page: "https://bitbucket.org/account/settings/app-passwords/",
  },
};

/** The credential field's placeholder: the stored-token text when the record has that provider's token. */
export function credentialPlaceholder(block: CredentialBlock, record: GitConfig | null | undefined): string {
  return block.stored && record?.[block.stored] === true ? TOKEN_IS_SET : block.placeholder;
}

/** The record's provider, branch and switches; typed credentials and their masks stay. */
export function fillGitForm(form: GitForm, record: GitConfig): GitForm {
  return {
    ...form,
    provider: typeof record.provider === "string" ? record.provider : form.provider,
    defaultBranch: typeof record.defaultBranch === "string" ? record.defaultBranch : form.defaultBranch,
    autoCreatePR: typeof record.autoCreatePR === "boolean" ? record.autoCreatePR : form.autoCreatePR,
    autoPush: typeof record.autoPush === "boolean" ? record.autoPush : form.autoPush,
  };
}

/** Whether a stored colour is one this tab takes: "#" and six hexadecimal digits. */
export function isAccentColor(value: unknown): value is string {
  return typeof value === "string" && ACCENT_PATTERN.test(value);
}

/** The four texts (absent gives empty) and the colour only when it is a six-digit hex colour. */
export function fillBrandForm(form: BrandForm, record: BrandConfig): BrandForm {
  return {
    brandContext: record.brandContext ?? "",
    brandVoice: record.brandVoice ?? "",
    brandTone: record.brandTone ?? "",
    brandTerminology: record.brandTerminology ?? "",
    brandAccentColor: isAccentColor(record.brandAccentColor) ? record.brandAccentColor : form.brandAccentColor,
  };
}

/** "Save Git Settings": both tokens whenever typed, whichever provider is selected; never the app password. */
export function updateGitConfigArgs(form: GitForm): UpdateGitConfigArgs {
  return {
    provider: form.provider,
    ...(form.githubToken !== "" ? { githubToken: form.githubToken } : {}),
    ...(form.gitlabToken !== "" ? { gitlabToken: form.gitlabToken } : {}),
    defaultBranch: form.defaultBranch,
    autoCreatePR: form.autoCreatePR,
    autoPush: form.autoPush,
  };
}

/** "Test Connection": the selected provider with its own typed credential, when it takes one and one is typed. */
export function testGitConnectionArgs(form: GitForm): { provider: string; token?: string } {
  const block = credentialBlocks[form.provider];
  const token = block ? form[block.field] : "";
  return token !== "" ? { provider: form.provider, token } : { provider: form.provider };
}

/** After a successful save no credential stays where "Show" could display it. */
export function afterSavedGit(form: GitForm): GitForm {
  return { ...form, githubToken: "", gitlabToken: "", bitbucketPassword: "", shown: masked };
}

/** The typed credentials, for blanking them out of any text the page shows. */
export function typedCredentials(form: GitForm): string[] {
  return [form.githubToken, form.gitlabToken, form.bitbucketPassword];
}

/** "Save Brand Voice": all five fields as they stand, untrimmed. */
export function brandUpdateArgs(form: BrandForm): BrandConfigUpdate {
  return {
    brandContext: form.brandContext,
    brandVoice: form.brandVoice,
    brandTone: form.brandTone,
    brandTerminology: form.brandTerminology,
    brandAccentColor: form.brandAccentColor,
  };
}

/** "Current: <provider>" with the stored-token notes. */
export function currentGitLine(record: GitConfig): string {
  return `Current: ${record.provider ?? ""}${record.hasGithubToken ? " (GitHub token set)" : ""}${record.hasGitlabToken ? " (GitLab token set)" : ""}`;
}

export const brandTones = ["Professional", "Casual", "Friendly", "Technical", "Authoritative"] as const;
