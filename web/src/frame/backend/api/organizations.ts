import { mutation, query, type NoArgs } from "./reference";
import type { InvitableRole } from "./users";

/** The organisation's own settings; domains in lower case, without the at sign. */
export interface OrgSettings {
  name: string;
  allowedDomains: string[];
  defaultMemberRole: InvitableRole;
}

export const organizations = {
  getSettings: query<NoArgs, OrgSettings>("organizations:getSettings"),
  updateSettings: mutation<{ name?: string; allowedDomains: string[]; defaultMemberRole: InvitableRole }, null>("organizations:updateSettings"),
};
