import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { SEED_PASSWORD, shot as saveShot, startHarness, tokenNamespace, type Harness } from "./harness";

// Start-up, sign-in and the connection gate in Chromium, against the dev
// back end through the real client library.

let h: Harness;

const shot = (page: Page, name: string) => saveShot(page, name, { fullPage: true });

async function tokensIn(page: Page): Promise<{ jwt: string | null; refresh: string | null }> {
  const ns = tokenNamespace(h.dev.url);
  return page.evaluate(
    (ns) => ({
      jwt: localStorage.getItem(`__convexAuthJWT_${ns}`),
      refresh: localStorage.getItem(`__convexAuthRefreshToken_${ns}`),
    }),
    ns,
  );
}

async function openSignIn(path = "/"): Promise<Page> {
  const page = await h.newPage();
  await page.goto(path);
  return page;
}

before(async () => {
  h = await startHarness();
});
afterEach(async () => {
  await h.reset();
});
after(async () => {
  await h.close();
});

describe("sign-in page", () => {
  it("signs up a new account and lands signed in", async () => {
    const page = await openSignIn();
    await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
    await shot(page, "signin-password");
    await page.getByRole("button", { name: "Sign up" }).click();
    await page.getByRole("heading", { name: "Welcome to Druvo!" }).waitFor();
    await page.getByPlaceholder("Full name").fill("Nora New");
    await page.getByPlaceholder("Email address").fill("nora@northwind.test");
    await page.getByPlaceholder("Create a password").fill("weakpassword");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByText("Password must contain an uppercase letter.").waitFor();
    await shot(page, "signup-weak-password");
    await page.getByPlaceholder("Create a password").fill("Str0ng-pass!");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByTitle("Account menu").getByText("Nora New").waitFor();
    const signUp = (await h.calls("auth:signIn")).find((c) => c.path === "auth:signIn" && c.args.provider === "password");
    assert.deepEqual(signUp?.args.params, { email: "nora@northwind.test", password: "Str0ng-pass!", flow: "signUp", name: "Nora New" });
    await shot(page, "signed-in");
  });

  it("signs in with a password and stays signed in across a reload under the exact token keys", async () => {
    const page = await openSignIn("/");
    await page.getByPlaceholder("Email address").fill("olivia@northwind.test");
    await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByTitle("Account menu").getByText("Olivia Owner").waitFor();
    const first = await tokensIn(page);
    assert.equal(first.jwt?.split(".").length, 3);
    assert.ok(first.refresh);
    await page.reload();
    await page.getByTitle("Account menu").getByText("Olivia Owner").waitFor();
    await page.getByTitle("Account menu").getByText("Northwind Labs").waitFor();
    const after = await tokensIn(page);
    assert.ok(after.jwt && after.refresh, "tokens are still stored after the reload");
    // Signing out erases the stored tokens and shows the page again.
    await page.getByTitle("Account menu").click();
    await page.getByRole("menuitem", { name: "Sign out" }).click();
    await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
    assert.deepEqual(await tokensIn(page), { jwt: null, refresh: null });
  });

  it("signs in with an e-mail code, the code field focused whether the code was asked for by click or by Enter", async () => {
    const email = "mia@northwind.test";
    const page = await openSignIn();
    const focusedPlaceholder = () => page.evaluate(() => document.activeElement?.getAttribute("placeholder") ?? document.activeElement?.tagName);
    const sent = page.getByText(`We sent a 6-digit code to ${email}. Enter it below.`);
    await page.getByRole("button", { name: "Email me a code instead" }).click();
    assert.equal(await focusedPlaceholder(), "Email address");
    await page.getByPlaceholder("Email address").fill(email);
    await page.getByRole("button", { name: "Email me a code" }).click();
    await sent.waitFor();
    assert.equal(await focusedPlaceholder(), "6-digit code", "after a click on the button");
    await page.getByRole("button", { name: "Use a different email / resend code" }).click();
    assert.equal(await focusedPlaceholder(), "Email address");
    await page.keyboard.press("Enter");
    await sent.waitFor();
    assert.equal(await focusedPlaceholder(), "6-digit code", "after Enter in the e-mail field");
    await shot(page, "signin-code-focused");
    // The code waiting now is the one the second request issued.
    const code = await h.emailCode(email);
    // Blanks and dashes typed with the code are dropped.
    await page.getByPlaceholder("6-digit code").fill(`${code.slice(0, 3)}- ${code.slice(3)}`);
    assert.equal(await page.getByPlaceholder("6-digit code").inputValue(), code);
    await shot(page, "signin-code-verify");
    await page.getByRole("button", { name: "Verify & sign in" }).click();
    await page.getByTitle("Account menu").getByText("Mia Member").waitFor();
  });

  it("keeps two tabs opened at the same moment signed in after both reload", async () => {
    const first = await openSignIn();
    await first.getByPlaceholder("Email address").fill("olivia@northwind.test");
    await first.getByPlaceholder("Password").fill(SEED_PASSWORD);
    await first.getByRole("button", { name: "Continue" }).click();
    const signedIn = (page: Page) => page.getByTitle("Account menu").getByText("Olivia Owner").waitFor();
    await signedIn(first);
    const ctx = first.context();
    const tabs = await Promise.all([ctx.newPage(), ctx.newPage()]);
    // Both tabs renew the stored refresh token as they load, and again as they reload. The
    // first renewal's answer never reaches its tab, as when a tab is left the moment it
    // asked: the back end has used the token, and the tab asks again with the same one.
    let lost = 0;
    await ctx.route(`${h.dev.url}/api/action`, async (route) => {
      if (lost === 0 && (route.request().postData() ?? "").includes("refreshToken")) {
        lost++;
        await route.fetch();
        await route.abort("failed");
      } else {
        await route.continue();
      }
    });
    await Promise.all(tabs.map((t) => t.goto("/")));
    await Promise.all(tabs.map(signedIn));
    await Promise.all(tabs.map((t) => t.reload()));
    await Promise.all(tabs.map(signedIn));
    assert.equal(lost, 1, "a renewal's answer was lost");
    for (const t of tabs) assert.equal(await t.getByRole("heading", { name: "Welcome back!" }).count(), 0);
    const stored = await tokensIn(tabs[0]!);
    assert.ok(stored.jwt && stored.refresh, "the tokens are still stored");
  });

  it("opens sign-up from an invitation link with the organisation note and the e-mail read-only", async () => {
    const page = await openSignIn("/?invite=true&email=ivy%40acme.test&org=Acme%20Robotics");
    await page.getByRole("heading", { name: "Welcome to Druvo!" }).waitFor();
    await page.getByText("You've been invited to Acme Robotics").waitFor();
    const emailField = page.getByPlaceholder("Email address");
    assert.equal(await emailField.inputValue(), "ivy@acme.test");
    assert.equal(await emailField.getAttribute("readonly"), "");
    await shot(page, "signup-invited");
  });

  it("shows the mapped message for a wrong password and for a server failure", async () => {
    const page = await openSignIn();
    await page.getByPlaceholder("Email address").fill("olivia@northwind.test");
    // Seven characters are stopped by the browser's own form check, without a call.
    await page.getByPlaceholder("Password").fill("Short1!");
    await page.getByRole("button", { name: "Continue" }).click();
    assert.equal(await page.getByPlaceholder("Password").evaluate((el) => (el as HTMLInputElement).validity.tooShort), true);
    const early = await h.calls();
    assert.equal(early.filter((c) => c.path === "auth:signIn").length, 0);
    await page.getByPlaceholder("Password").fill("not-the-password");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByRole("alert").getByText("Invalid email or password.").waitFor();
    await shot(page, "signin-wrong-password");
    await h.failNext("auth:signIn", "[Request ID: 7f3a] Server Error");
    await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
    await page.getByRole("button", { name: "Continue" }).click();
    await page
      .getByRole("alert")
      .getByText("Sign-in is temporarily unavailable. The server hit an error — try again in a moment, or use “Email me a code” / Google.")
      .waitFor();
  });
});

// A stand-in for the desktop shell: its store service kept in the tab's
// session storage, and a browser storage that refuses every use.
const FAKE_DESKTOP_STORE = `
(() => {
  const FILE = "fake-store:druvo-auth.json";
  const pending = JSON.parse(sessionStorage.getItem(FILE) || "{}");
  const calls = [];
  const local = window.localStorage;
  for (const name of ["getItem", "setItem", "removeItem"]) {
    const original = Storage.prototype[name];
    Storage.prototype[name] = function (...a) {
      if (this === local) throw new DOMException("denied", "SecurityError");
      return original.apply(this, a);
    };
  }
  window.__storeCalls = calls;
  window.__DRUVO_INTERNALS__ = {
    invoke: async (cmd, args) => {
      calls.push(cmd === "plugin:store|load" ? cmd + " " + args.path : cmd);
      switch (cmd) {
        case "plugin:store|load": return 1;
        case "plugin:store|get": return args.key in pending ? [pending[args.key], true] : [null, false];
        case "plugin:store|set": pending[args.key] = args.value; return null;
        case "plugin:store|delete": delete pending[args.key]; return null;
        case "plugin:store|save": sessionStorage.setItem(FILE, JSON.stringify(pending)); return null;
      }
      throw "Command " + cmd + " not found";
    },
  };
})();
`;

describe("token storage", () => {
  it("keeps the tokens in the desktop store when browser storage is unusable, across a reload", async () => {
    const ctx = await h.context();
    // (A text, not a function: the test runner's compiler would add helpers the page lacks.)
    await ctx.addInitScript({ content: FAKE_DESKTOP_STORE });
    const page = await ctx.newPage();
    await page.goto("/");
    await page.getByPlaceholder("Email address").fill("adam@northwind.test");
    await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByTitle("Account menu").getByText("Adam Admin").waitFor();
    const ns = tokenNamespace(h.dev.url);
    const saved = await page.evaluate(() => JSON.parse(sessionStorage.getItem("fake-store:druvo-auth.json") ?? "{}"));
    assert.deepEqual(Object.keys(saved).sort(), [`__convexAuthJWT_${ns}`, `__convexAuthRefreshToken_${ns}`]);
    await page.reload();
    await page.getByTitle("Account menu").getByText("Adam Admin").waitFor();
    const calls = await page.evaluate(() => (window as unknown as { __storeCalls: string[] }).__storeCalls);
    // Inside the desktop the page also asks other services (notifications, the updater); only the store's calls count here.
    const storeCalls = calls.filter((c) => c.startsWith("plugin:store|"));
    assert.equal(storeCalls.filter((c) => c.startsWith("plugin:store|load")).length, 1, "the store file is opened once per page");
    assert.equal(storeCalls[0], "plugin:store|load druvo-auth.json");
  });
});

describe("connection gate", () => {
  it("shows the outage screen at 12 s without a back end, not before, and gives way once it is reachable", async () => {
    await h.dev.stop();
    try {
      const ctx = await h.context();
      const page = await ctx.newPage();
      // The page's clock stands still from the start; only runFor moves it.
      const t0 = Date.now();
      await page.clock.install({ time: t0 });
      await page.clock.pauseAt(t0 + 1_000);
      await page.goto("/");
      const outage = page.getByTestId("connection-gate-outage");
      await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
      await page.clock.runFor(11_900);
      assert.equal(await outage.count(), 0, "no outage screen before 12 s");
      await page.clock.runFor(200);
      await outage.waitFor();
      assert.equal(await outage.getAttribute("role"), "alert");
      await page.getByRole("heading", { name: "Can't reach the server" }).waitFor();
      await shot(page, "connection-outage");
      await h.dev.start();
      // The client keeps retrying with back-off; let the page's clock run until it connects.
      for (let i = 0; i < 60 && (await outage.count()) > 0; i++) await page.clock.runFor(1_000);
      await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
    } finally {
      await h.dev.start().catch(() => undefined);
    }
  });
});
