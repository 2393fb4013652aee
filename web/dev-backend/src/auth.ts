import { createHmac, randomBytes, randomInt, randomUUID, scryptSync, timingSafeEqual } from "node:crypto";
import type { Store } from "./store";

// Sign-in of the local back end: password accounts, e-mail codes, sessions
// with access tokens (JWT, one hour) and rotating refresh tokens, each
// answering again for a few seconds after its first use.

export interface Identity {
  userId: string;
  sessionId: string;
}

const TOKEN_LIFETIME_S = 3600;
const CODE_LIFETIME_MS = 15 * 60 * 1000;
/** How long a used refresh token still answers with the pair it was exchanged for. */
export const REFRESH_REUSE_WINDOW_MS = 5000;

type TokenPair = { token: string; refreshToken: string };

export function hashPassword(password: string, salt = randomBytes(16).toString("hex")): string {
  // Low cost: this back end holds test accounts only.
  const hash = scryptSync(password, salt, 32, { N: 1024 }).toString("hex");
  return `${salt}:${hash}`;
}

export function passwordMatches(password: string, stored: string): boolean {
  const [salt, hash] = stored.split(":");
  if (!salt || !hash) return false;
  const again = Buffer.from(hashPassword(password, salt).split(":")[1]!, "hex");
  const want = Buffer.from(hash, "hex");
  return again.length === want.length && timingSafeEqual(again, want);
}

const b64url = (data: string | Buffer) => Buffer.from(data).toString("base64url");

export class Tokens {
  private secret = randomBytes(32);
  private codes = new Map<string, { code: string; expires: number }>();
  /** Refresh tokens already exchanged: when, for which session, and the pair they gave. */
  private usedRefreshTokens = new Map<string, { at: number; sessionId: string; pair: TokenPair }>();

  constructor(private store: Store) {}

  /** A new session for the user, with its first token pair. */
  startSession(userId: string): TokenPair {
    const sessionId = this.store.insert("authSessions", { userId });
    return { token: this.accessToken({ userId, sessionId }), refreshToken: this.newRefreshToken(sessionId) };
  }

  /**
   * Exchanges a refresh token for a new pair; null when it is unknown, its
   * session has ended, or it was used more than `REFRESH_REUSE_WINDOW_MS` ago.
   * Within that window a used token answers the pair its first use gave, so
   * pages that renew at the same moment (two tabs, a reload right after
   * loading) do not sign each other out.
   */
  refresh(refreshToken: string): TokenPair | null {
    const used = this.usedRefreshTokens.get(refreshToken);
    if (used) {
      if (Date.now() - used.at > REFRESH_REUSE_WINDOW_MS || !this.store.get("authSessions", used.sessionId)) return null;
      return used.pair;
    }
    const row = this.store.find("authRefreshTokens", (d) => d.token === refreshToken);
    if (!row) return null;
    this.store.delete("authRefreshTokens", row._id);
    const session = this.store.get("authSessions", row.sessionId as string);
    if (!session) return null;
    const identity = { userId: session.userId as string, sessionId: session._id };
    const pair = { token: this.accessToken(identity), refreshToken: this.newRefreshToken(session._id) };
    this.forgetOldUses();
    this.usedRefreshTokens.set(refreshToken, { at: Date.now(), sessionId: session._id, pair });
    return pair;
  }

  endSession(sessionId: string): void {
    this.store.delete("authSessions", sessionId);
    for (const row of this.store.all("authRefreshTokens")) {
      if (row.sessionId === sessionId) this.store.delete("authRefreshTokens", row._id);
    }
  }

  /** The identity a token names, when it is ours, unexpired and its session lives. */
  verify(token: string): Identity | null {
    const parts = token.split(".");
    if (parts.length !== 3) return null;
    const [header, payload, signature] = parts as [string, string, string];
    const expected = createHmac("sha256", this.secret).update(`${header}.${payload}`).digest();
    const given = Buffer.from(signature, "base64url");
    if (given.length !== expected.length || !timingSafeEqual(given, expected)) return null;
    let claims: { sub?: string; exp?: number };
    try {
      claims = JSON.parse(Buffer.from(payload, "base64url").toString("utf8"));
    } catch {
      return null;
    }
    if (typeof claims.exp !== "number" || claims.exp * 1000 <= Date.now()) return null;
    const [userId, sessionId] = (claims.sub ?? "").split("|");
    if (!userId || !sessionId || !this.store.get("authSessions", sessionId)) return null;
    return { userId, sessionId };
  }

  /** Creates the six-digit code for an address, replacing an earlier one. */
  issueCode(email: string): string {
    const code = String(randomInt(0, 1_000_000)).padStart(6, "0");
    this.codes.set(email.toLowerCase(), { code, expires: Date.now() + CODE_LIFETIME_MS });
    return code;
  }

  /** The code waiting for an address (read by tests through a control route). */
  pendingCode(email: string): string | null {
    const entry = this.codes.get(email.toLowerCase());
    return entry && entry.expires > Date.now() ? entry.code : null;
  }

  /** A matching, unexpired code is used up. */
  takeCode(email: string, code: string): boolean {
    const entry = this.codes.get(email.toLowerCase());
    if (!entry || entry.expires <= Date.now() || entry.code !== code) return false;
    this.codes.delete(email.toLowerCase());
    return true;
  }

  reset(): void {
    this.codes.clear();
    this.usedRefreshTokens.clear();
  }

  /** Uses past their window are refused the same as unknown tokens, so they need not be kept. */
  private forgetOldUses(): void {
    const now = Date.now();
    for (const [token, used] of this.usedRefreshTokens) {
      if (now - used.at > REFRESH_REUSE_WINDOW_MS) this.usedRefreshTokens.delete(token);
    }
  }

  private accessToken(identity: Identity): string {
    const now = Math.floor(Date.now() / 1000);
    const header = b64url(JSON.stringify({ alg: "HS256", typ: "JWT" }));
    const payload = b64url(
      JSON.stringify({
        sub: `${identity.userId}|${identity.sessionId}`,
        aud: "convex",
        iat: now,
        exp: now + TOKEN_LIFETIME_S,
        jti: randomUUID(),
      }),
    );
    const signature = createHmac("sha256", this.secret).update(`${header}.${payload}`).digest("base64url");
    return `${header}.${payload}.${signature}`;
  }

  private newRefreshToken(sessionId: string): string {
    const token = randomBytes(24).toString("base64url");
    this.store.insert("authRefreshTokens", { sessionId, token });
    return token;
  }
}
