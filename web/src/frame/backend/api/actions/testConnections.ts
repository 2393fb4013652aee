import { action } from "../reference";

/** A connection check's answer, in words. */
export interface ConnectionCheck {
  success: boolean;
  message: string;
}

export const testConnections = {
  testAIConnection: action<{ provider: string; apiKey?: string }, ConnectionCheck>("actions/testConnections:testAIConnection"),
  // The "Workspace" tab's Git check
  testGitConnection: action<{ provider: string; token?: string }, ConnectionCheck>("actions/testConnections:testGitConnection"),
};
