import { AppError } from "../wire";
import { hashPassword, passwordMatches } from "../auth";
import { any, optional, text } from "./args";
import { action, defineModule, type Ctx } from "./registry";

// The sign-in add-on's two actions. Error texts follow the add-on's own
// ("InvalidAccountId", "InvalidSecret", "Account … already exists").

function userByEmail(ctx: Ctx, email: string) {
  const lower = email.trim().toLowerCase();
  return ctx.db.find("users", (u) => typeof u.email === "string" && u.email.toLowerCase() === lower);
}

/** A new account joins the local organisation as a member. */
function createUser(ctx: Ctx, email: string, name: string | undefined, passwordHash?: string): string {
  const org = ctx.db.all("organizations")[0];
  return ctx.db.insert("users", {
    email: email.trim(),
    name,
    role: "member",
    isSuperAdmin: false,
    organizationId: org?._id,
    passwordHash,
  });
}

function passwordSignIn(ctx: Ctx, params: Record<string, unknown>) {
  const email = typeof params.email === "string" ? params.email.trim() : "";
  const password = typeof params.password === "string" ? params.password : "";
  if (email === "" || password === "") throw new Error("Missing email or password");
  const existing = userByEmail(ctx, email);
  if (params.flow === "signUp") {
    if (existing) throw new Error(`Account ${email} already exists`);
    const name = typeof params.name === "string" ? params.name : undefined;
    const userId = createUser(ctx, email, name, hashPassword(password));
    return { tokens: ctx.tokens.startSession(userId) };
  }
  if (params.flow !== "signIn") throw new Error('Missing `flow` param, it must be one of "signUp" or "signIn"');
  if (!existing || typeof existing.passwordHash !== "string") throw new Error("InvalidAccountId");
  if (!passwordMatches(password, existing.passwordHash)) throw new Error("InvalidSecret");
  return { tokens: ctx.tokens.startSession(existing._id) };
}

function emailCodeSignIn(ctx: Ctx, params: Record<string, unknown>) {
  const email = typeof params.email === "string" ? params.email.trim() : "";
  if (email === "") throw new Error("Missing email");
  if (typeof params.code !== "string") {
    ctx.tokens.issueCode(email);
    return { started: true };
  }
  if (!ctx.tokens.takeCode(email, params.code)) throw new Error("Invalid verification code");
  const userId = userByEmail(ctx, email)?._id ?? createUser(ctx, email, undefined);
  return { tokens: ctx.tokens.startSession(userId) };
}

export const auth = defineModule("auth", {
  signIn: action({
    args: { provider: optional(text), params: optional(any), verifier: optional(text), refreshToken: optional(text) },
    handler(ctx, args) {
      if (args.refreshToken !== undefined) {
        return { tokens: ctx.tokens.refresh(args.refreshToken) };
      }
      const params = (args.params ?? {}) as Record<string, unknown>;
      switch (args.provider) {
        case "password":
          return passwordSignIn(ctx, params);
        case "email-code":
          return emailCodeSignIn(ctx, params);
        case undefined:
          throw new Error("Sign-in by code from the address is not offered by the local back end");
        default:
          throw new AppError(`Provider ${args.provider} is not configured on the local back end`);
      }
    },
  }),
  signOut: action((ctx) => {
    if (ctx.identity) ctx.tokens.endSession(ctx.identity.sessionId);
    return null;
  }),
});
