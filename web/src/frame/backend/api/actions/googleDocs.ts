import { action } from "../reference";

export interface GoogleDocsResult {
  success: boolean;
  url?: string;
  error?: string;
}

export const googleDocs = {
  sendToGoogleDocs: action<{ organizationId: string; title: string; markdownContent: string }, GoogleDocsResult>("actions/googleDocs:sendToGoogleDocs"),
};
