import { wholeFailureText } from "../backend";

// What a failed sign-in throws, turned into one of a fixed set of user texts.
// The order matters: a service error naming an invalid secret also carries
// the "[CONVEX " prefix and must read as bad credentials, not as an outage.
const rules: ReadonlyArray<readonly [RegExp, string]> = [
  [/InvalidAccountId|InvalidSecret|invalid\s*(email|password|credentials|account)|user\s*not\s*found|incorrect\s*password/i, "Invalid email or password."],
  [/already\s*exists|duplicate|email.*taken|AccountAlreadyExists/i, "An account with that email already exists. Try signing in."],
  [/invalid\s*code|expired\s*code|verification/i, "That code didn't work — check it or request a new one."],
  [/rate\s*limit|too\s*many|try\s*again\s*later/i, "Too many attempts. Wait a minute and try again."],
  [
    /Failed to fetch|NetworkError|network|ERR_CONNECTION|ECONNREFUSED|load failed|fetch failed/i,
    "Can't reach Druvo right now. Check your connection and try again.",
  ],
  [
    /Server Error|CONVEX\s*[A-Z]?[(:]|Request ID:|Called by client|Internal Server Error|500/i,
    "Sign-in is temporarily unavailable. The server hit an error — try again in a moment, or use “Email me a code” / Google.",
  ],
  [/oauth|redirect_uri|access_denied/i, "Google sign-in failed. Try email and password, or contact support if this keeps happening."],
];

export function mapAuthError(error: unknown, fallback: string): string {
  const text = wholeFailureText(error);
  for (const [pattern, userText] of rules) {
    if (pattern.test(text)) return userText;
  }
  return fallback;
}
