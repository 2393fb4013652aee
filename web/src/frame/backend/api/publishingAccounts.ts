import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

/**
 * One login of the AI Browse vault. The password and the two-factor seed
 * are write-only: the service answers only whether each is stored.
 */
export interface PublishingAccount {
  _id: Id;
  label: string;
  /** A publishing platform value; missing reads as "custom". */
  platform?: string;
  domain?: string;
  username: string;
  hasPassword: boolean;
  hasTotp: boolean;
}

export type CreatePublishingAccountArgs = {
  label: string;
  platform: string;
  domain?: string;
  username: string;
  /** As typed; empty for a site that signs in by an e-mailed code. */
  password: string;
  totpSeed?: string;
};

export type UpdatePublishingAccountArgs = {
  id: Id;
  label: string;
  domain: string;
  username: string;
  platform: string;
  /** Sent only when a new one was typed; left out, the stored one stays. */
  password?: string;
  totpSeed?: string;
};

export const publishingAccounts = {
  list: query<NoArgs, PublishingAccount[]>("publishingAccounts:list"),
  create: mutation<CreatePublishingAccountArgs, null>("publishingAccounts:create"),
  update: mutation<UpdatePublishingAccountArgs, null>("publishingAccounts:update"),
  remove: mutation<{ id: Id }, null>("publishingAccounts:remove"),
};
