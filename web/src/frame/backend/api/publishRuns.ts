import { mutation, query } from "./reference";
import type { Id } from "./records";

/** One publish request of the AI Browse queue, as the settings page lists it. */
export interface PublishRun {
  _id: Id;
  platform: string;
  accountLabel: string;
  contentTitle?: string;
  /** "queued", "running", "awaiting_approval", "awaiting_2fa", "completed", "failed", "rejected", or one the page does not know. */
  status: string;
  /** What the browser agent wants shown while it waits for a login code. */
  twoFactorPrompt?: string;
  /** The published post, written by the agent. */
  resultUrl?: string;
  errorMessage?: string;
}

export type EnqueuePublishArgs = {
  publishingAccountId: Id;
  content: string;
  contentTitle?: string;
};

export const publishRuns = {
  listForUI: query<{ limit: number }, PublishRun[]>("publishRuns:listForUI"),
  enqueue: mutation<EnqueuePublishArgs, { status: string }>("publishRuns:enqueue"),
  approvePublishRun: mutation<{ runId: Id }, null>("publishRuns:approvePublishRun"),
  rejectPublishRun: mutation<{ runId: Id }, null>("publishRuns:rejectPublishRun"),
  retryPublishRun: mutation<{ runId: Id }, null>("publishRuns:retryPublishRun"),
  submitTwoFactorCode: mutation<{ runId: Id; code: string }, null>("publishRuns:submitTwoFactorCode"),
};
