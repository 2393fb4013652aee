import type { MobileToken } from "../../../frame/backend";
import { settingsAge } from "../common/settingsAge";

// Mobile access tokens: their ages, the two lists, and the texts of the panel.

/** How every mobile token begins; the example shows only this, never a real token. */
export const MOBILE_TOKEN_PREFIX = "dvm_";
export const LABEL_LIMIT = 120;
export const LABEL_ERROR = "Please enter a label (e.g. 'iPhone' or 'Test device')";
export const COPY_FAILED = "Couldn't copy — copy the value manually";

/** The settings age of a time, or "never" without one. */
export function formatTokenAge(time: number | undefined, now: number): string {
  return time === undefined ? "never" : settingsAge(time, now);
}

export function activeTokens(tokens: readonly MobileToken[]): MobileToken[] {
  return tokens.filter((t) => t.revokedAt === undefined);
}

export function revokedTokens(tokens: readonly MobileToken[]): MobileToken[] {
  return tokens.filter((t) => t.revokedAt !== undefined);
}

export function revokeQuestion(label: string): string {
  return `Revoke "${label}"? Any device using this token will lose access immediately.`;
}

/** The four example calls of the mobile interface under `base` (its "/api/mobile" address). */
export function exampleCalls(base: string): string {
  const bearer = '-H "Authorization: Bearer $TOKEN"';
  return [
    "# 1. Email + password login → token (preferred for iOS apps)",
    `curl -X POST ${base}/auth/login \\`,
    '  -H "Content-Type: application/json" \\',
    `  -d '{"email":"you@company.com","password":"...","deviceLabel":"iPhone 16 Pro"}'`,
    `# → {"token":"${MOBILE_TOKEN_PREFIX}…","user":{...},"organization":{...}}`,
    "",
    "# 2. Verify token + get user info",
    `curl ${base}/me ${bearer}`,
    "",
    "# 3. Create a Mission task",
    `curl -X POST ${base}/tasks ${bearer} \\`,
    '  -H "Content-Type: application/json" \\',
    `  -d '{"title":"Audit logs","description":"...","taskType":"mission"}'`,
    "",
    "# 4. Approve a plan",
    `curl -X POST ${base}/approvals/<id>/decide ${bearer} \\`,
    '  -H "Content-Type: application/json" \\',
    `  -d '{"decision":"approve"}'`,
  ].join("\n");
}
