export interface Invitation {
  invited: boolean;
  email: string;
  orgName: string;
}

/** The invitation keys of the address: "invite" exactly "true", "email", "org". */
export function readInvitation(search: string): Invitation {
  const q = new URLSearchParams(search);
  return { invited: q.get("invite") === "true", email: q.get("email") ?? "", orgName: q.get("org") ?? "" };
}

/** Only digits, at most six. */
export function cleanCode(typed: string): string {
  return typed.replace(/\D/g, "").slice(0, 6);
}
