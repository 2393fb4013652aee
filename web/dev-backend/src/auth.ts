import { createHmac, randomBytes, randomInt, randomUUID, scryptSync, timingSafeEqual } from "node:crypto";
import type { Store } from "./store";

// Sign-in of the local back end: password accounts, e-mail codes, sessions
// with access tokens (JWT, one hour) and rotating refresh tokens.

export interface Identity {
  userId: string;
  sessionId: string;
}

const TOKEN_LIFETIME_S = 3600;
const CODE_LIFETIME_MS = 15 * 60 * 1000;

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

  constructor(private store: Store) {}

  /** A new session for the user, with its first token pair. */
  startSession(userId: string): { token: string; refreshToken: string } {
    const sessionId = this.store.insert("authSessions", { userId });
    return { token: this.accessToken({ userId, sessionId }), refreshToken: this.newRefreshToken(sessionId) };
  }

  /** Exchanges a refresh token (once) for a new pair; null when it is unknown or used. */
  refresh(refreshToken: string): { token: string; refreshToken: string } | null {
    const row = this.store.find("authRefreshTokens", (d) => d.token === refreshToken);
    if (!row) return null;
    this.store.delete("authRefreshTokens", row._id);
    const session = this.store.get("authSessions", row.sessionId as string);
    if (!session) return null;
    const identity = { userId: session.userId as string, sessionId: session._id };
    return { token: this.accessToken(identity), refreshToken: this.newRefreshToken(session._id) };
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
