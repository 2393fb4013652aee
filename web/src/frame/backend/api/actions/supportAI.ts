import type { Id } from "../records";
import { action } from "../reference";

export interface IndexDocumentationResult {
  success: boolean;
  contentLength?: number;
  error?: string;
}

// The support page's AI help: results arrive on the ticket's record.
export const supportAI = {
  suggestReply: action<{ ticketId: Id }, null>("actions/supportAI:suggestReply"),
  analyzeSentiment: action<{ ticketId: Id }, null>("actions/supportAI:analyzeSentiment"),
  indexDocumentation: action<{ url: string; title: string }, IndexDocumentationResult>("actions/supportAI:indexDocumentation"),
};
