import type { CreatePublishingAccountArgs, EnqueuePublishArgs, PublishingAccount, PublishRun, UpdatePublishingAccountArgs } from "../../../frame/backend";
import { safeHref } from "../../../frame/design";

// The rules of the AI Browse tab: the publishing platforms, the run chips,
// the vault's add and save arguments, the publish form's checks, and the
// texts the panels show. Passwords and two-factor seeds travel only in the
// arguments of a create or update; nothing here reads one back.

export const publishingPlatforms = [
  { value: "custom", label: "Custom site" },
  { value: "medium", label: "Medium" },
  { value: "linkedin_personal", label: "LinkedIn (personal)" },
  { value: "linkedin_company", label: "LinkedIn (company)" },
  { value: "x", label: "X / Twitter" },
  { value: "substack", label: "Substack" },
  { value: "reddit", label: "Reddit" },
  { value: "devto", label: "DEV Community" },
  { value: "hashnode", label: "Hashnode" },
] as const;

export type ChipTone = "grey" | "blue" | "amber" | "violet" | "green" | "red";

/** How a run's status chip shows each known status. */
export const publishRunStatusStyles: Readonly<Record<string, { tone: ChipTone; text: string }>> = {
  queued: { tone: "grey", text: "queued" },
  running: { tone: "blue", text: "running" },
  awaiting_approval: { tone: "amber", text: "awaiting approval" },
  awaiting_2fa: { tone: "violet", text: "needs code" },
  completed: { tone: "green", text: "completed" },
  failed: { tone: "red", text: "failed" },
  rejected: { tone: "red", text: "rejected" },
};

/** The chip of a status: its style, or grey with each "_" made a space for one the page does not know. */
export function statusChip(status: string): { tone: ChipTone; text: string } {
  return Object.hasOwn(publishRunStatusStyles, status) ? publishRunStatusStyles[status]! : { tone: "grey", text: status.replace(/_/g, " ") };
}

/** What the user can do with a run in a status: approve or reject it, retry it, enter a code, or nothing. */
export function runActions(status: string): "decide" | "retry" | "code" | null {
  if (status === "awaiting_approval") return "decide";
  if (status === "failed" || status === "rejected") return "retry";
  if (status === "awaiting_2fa") return "code";
  return null;
}

export function loginsCount(count: number): string {
  return `${count} ${count === 1 ? "login" : "logins"}`;
}

/** The fields of a login as a form holds them. */
export interface LoginFields {
  label: string;
  domain: string;
  username: string;
  platform: string;
  password: string;
  totpSeed: string;
}

export const emptyLogin: LoginFields = { label: "", domain: "", username: "", platform: "custom", password: "", totpSeed: "" };

/** A row's fields when first shown: the record's, with empty secret fields. */
export function rowFields(account: PublishingAccount): LoginFields {
  return { label: account.label, domain: account.domain ?? "", username: account.username, platform: account.platform ?? "custom", password: "", totpSeed: "" };
}

export type Checked<T> = { ok: true; value: T } | { ok: false; error: string };

/** The add row's create arguments, or why none are sent. */
export function createArgs(fields: LoginFields): Checked<CreatePublishingAccountArgs> {
  const label = fields.label.trim();
  const username = fields.username.trim();
  if (label === "" || username === "") return { ok: false, error: "Label and email/username are required" };
  const domain = fields.domain.trim();
  const totpSeed = fields.totpSeed.trim();
  return {
    ok: true,
    value: {
      label,
      platform: fields.platform,
      ...(domain ? { domain } : {}),
      username,
      password: fields.password,
      ...(totpSeed ? { totpSeed } : {}),
    },
  };
}

const typedSeed = (fields: LoginFields) => fields.totpSeed.trim();

/** Whether a row differs from the current record, or holds a typed password or seed. */
export function rowChanged(fields: LoginFields, account: PublishingAccount): boolean {
  const saved = rowFields(account);
  return (
    fields.label !== saved.label ||
    fields.domain !== saved.domain ||
    fields.username !== saved.username ||
    fields.platform !== saved.platform ||
    fields.password !== "" ||
    typedSeed(fields) !== ""
  );
}

/** A row's update arguments: the four fields as typed, a password or seed only when one was typed. */
export function updateArgs(id: string, fields: LoginFields): UpdatePublishingAccountArgs {
  const totpSeed = typedSeed(fields);
  return {
    id,
    label: fields.label,
    domain: fields.domain,
    username: fields.username,
    platform: fields.platform,
    ...(fields.password !== "" ? { password: fields.password } : {}),
    ...(totpSeed ? { totpSeed } : {}),
  };
}

export interface PublishFields {
  accountId: string;
  title: string;
  content: string;
}

/** The publish form's enqueue arguments, or why none are sent; a login no longer listed counts as none. */
export function enqueueArgs(fields: PublishFields, accounts: readonly PublishingAccount[]): Checked<EnqueuePublishArgs> {
  if (fields.accountId === "" || !accounts.some((a) => a._id === fields.accountId)) return { ok: false, error: "Pick a login to publish with" };
  if (fields.content.trim() === "") return { ok: false, error: "Nothing to publish — add some content" };
  const contentTitle = fields.title.trim();
  return { ok: true, value: { publishingAccountId: fields.accountId, content: fields.content, ...(contentTitle ? { contentTitle } : {}) } };
}

export function enqueueToast(status: unknown): string {
  return status === "awaiting_approval"
    ? "Queued — first publish to this login needs your approval below"
    : "Queued — the desktop agent will publish it shortly";
}

/** A typed login code as sent, or why it is not. */
export function codeToSend(typed: string | undefined): Checked<string> {
  const code = (typed ?? "").trim();
  return code === "" ? { ok: false, error: "Enter the code first" } : { ok: true, value: code };
}

export function platformLabel(value: string | undefined): string {
  return publishingPlatforms.find((p) => p.value === (value ?? "custom"))?.label ?? value ?? "";
}

/** A login as the publish choice names it: its label and its platform in brackets. */
export function loginChoice(account: PublishingAccount): string {
  return `${account.label} (${platformLabel(account.platform)})`;
}

/** The "view post" address of a run: a web address only (the agent writes it), else none. */
export function postHref(resultUrl: string | undefined): string | undefined {
  const safe = safeHref(resultUrl);
  return safe && /^https?:/.test(safe) ? safe : undefined;
}

/** What the code box of a run waiting for a code says. */
export function codePrompt(run: Pick<PublishRun, "twoFactorPrompt" | "accountLabel">): string {
  return run.twoFactorPrompt ? run.twoFactorPrompt : `Enter the login code sent to you for ${run.accountLabel}.`;
}

/** An error's text with any typed secret blanked, so a password or seed never reaches a toast. */
export function withoutSecrets(text: string, secrets: readonly string[]): string {
  return secrets.filter((s) => s.length >= 4).reduce((out, secret) => out.split(secret).join("••••"), text);
}
