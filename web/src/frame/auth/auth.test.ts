import { describe, expect, it } from "vitest";
import { ConvexError } from "convex/values";
import { mapAuthError } from "./authErrors";
import { checkPasswordStrength } from "./passwordStrength";
import { cleanCode, readInvitation } from "./invitation";

const FALLBACK = "fallback";
const INVALID = "Invalid email or password.";
const EXISTS = "An account with that email already exists. Try signing in.";
const CODE = "That code didn't work — check it or request a new one.";
const RATE = "Too many attempts. Wait a minute and try again.";
const NETWORK = "Can't reach Druvo right now. Check your connection and try again.";
const SERVER = "Sign-in is temporarily unavailable. The server hit an error — try again in a moment, or use “Email me a code” / Google.";
const OAUTH = "Google sign-in failed. Try email and password, or contact support if this keeps happening.";

describe("mapAuthError", () => {
  it.each([
    [new Error("[CONVEX A(auth:signIn)] [Request ID: 1a2b] Server Error\nUncaught Error: InvalidSecret\n  Called by client"), INVALID],
    [new Error("[CONVEX A(auth:signIn)] Uncaught Error: InvalidAccountId\n  Called by client"), INVALID],
    [new Error("invalid credentials"), INVALID],
    [new Error("User not found"), INVALID],
    [new Error("Incorrect password"), INVALID],
    [new Error("Account a@b.c already exists"), EXISTS],
    [new Error("duplicate key"), EXISTS],
    [new Error("AccountAlreadyExists"), EXISTS],
    [new Error("Invalid code"), CODE],
    [new Error("Could not verify code: verification failed"), CODE],
    [new Error("Rate limit exceeded"), RATE],
    [new Error("Too many requests"), RATE],
    [new TypeError("Failed to fetch"), NETWORK],
    [new Error("connect ECONNREFUSED 127.0.0.1:3210"), NETWORK],
    [new Error("[CONVEX A(auth:signIn)] [Request ID: 9] Server Error\n  Called by client"), SERVER],
    [new Error("Internal Server Error"), SERVER],
    [new Error("HTTP 500"), SERVER],
    [new Error("oauth state mismatch"), OAUTH],
    [new Error("access_denied"), OAUTH],
    [new Error("something odd"), FALLBACK],
    ["Invalid password", INVALID],
    [{ data: { message: "Too many attempts" } }, RATE],
    [{ message: "", data: "InvalidSecret" }, INVALID],
    [null, FALLBACK],
    [42, FALLBACK],
  ])("%s → %s", (error, expected) => {
    expect(mapAuthError(error, FALLBACK)).toBe(expected);
  });

  it("reads a ConvexError's data when its message names nothing", () => {
    const e = new ConvexError({ message: "rate limited" });
    e.message = "";
    expect(mapAuthError(e, FALLBACK)).toBe(RATE);
  });
});

describe("checkPasswordStrength", () => {
  it.each([
    ["", "Password must be at least 8 characters."],
    ["Ab1!xyz", "Password must be at least 8 characters."],
    ["abcdefg1!", "Password must contain an uppercase letter."],
    ["Abcdefgh!", "Password must contain a number."],
    ["Abcdefg1", "Password must contain a special character."],
    ["Abcdefg1 ", undefined],
    ["Abcdefg1!", undefined],
    ["Ébcdefg1!", "Password must contain an uppercase letter."],
  ])("%j → %s", (password, expected) => {
    expect(checkPasswordStrength(password)).toBe(expected);
  });
});

describe("invitation keys", () => {
  it.each([
    ["?invite=true&email=a%40b.c&org=Acme", { invited: true, email: "a@b.c", orgName: "Acme" }],
    ["?invite=TRUE&email=a%40b.c", { invited: false, email: "a@b.c", orgName: "" }],
    ["?invite=1", { invited: false, email: "", orgName: "" }],
    ["", { invited: false, email: "", orgName: "" }],
  ])("%s", (search, expected) => {
    expect(readInvitation(search)).toEqual(expected);
  });

  it.each([
    ["123456", "123456"],
    [" 12-34 56 ", "123456"],
    ["a1b2c3d4e5f6g7", "123456"],
    ["1234567", "123456"],
  ])("code %j → %j", (typed, expected) => {
    expect(cleanCode(typed)).toBe(expected);
  });
});
