import type { CurrentUser } from "../backend";

// Names read from the user record.

export function nonEmpty(text: string | undefined | null): string | undefined {
  return typeof text === "string" && text !== "" ? text : undefined;
}

/** The first word of the name, else of the e-mail (cut at a blank or "@"); none when empty. */
export function firstNameOf(user: CurrentUser | null | undefined): string | undefined {
  const source = nonEmpty(user?.name) ?? nonEmpty(user?.email);
  if (!source) return undefined;
  return nonEmpty(source.split(/[\s@]/)[0]);
}

export function orgNameOf(user: CurrentUser | null | undefined): string | undefined {
  return nonEmpty(user?.organizationName) ?? nonEmpty(user?.organization?.name);
}
