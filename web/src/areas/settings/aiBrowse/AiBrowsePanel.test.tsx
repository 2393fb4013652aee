import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toast, toasts } from "../../../test/toastMock";
import SettingsPage from "../settings/SettingsPage";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const linkedin = {
  _id: "pa1",
  label: "Northwind LinkedIn",
  platform: "linkedin_company",
  domain: "linkedin.com",
  username: "social@northwind.test",
  hasPassword: true,
  hasTotp: false,
};
const medium = { _id: "pa2", label: "Northwind Medium", platform: "medium", username: "editor@northwind.test", hasPassword: false, hasTotp: false };
const runs = [
  { _id: "r1", platform: "medium", accountLabel: "Northwind Medium", contentTitle: "Post one", status: "awaiting_2fa" },
  {
    _id: "r2",
    platform: "linkedin_company",
    accountLabel: "Northwind LinkedIn",
    contentTitle: "Post two",
    status: "awaiting_2fa",
    twoFactorPrompt: "Paste the LinkedIn code",
  },
  { _id: "r3", platform: "medium", accountLabel: "Northwind Medium", status: "needs_manual_review", resultUrl: "javascript:alert(1)" },
  { _id: "r4", platform: "medium", accountLabel: "Northwind Medium", contentTitle: "Done", status: "completed", resultUrl: "https://medium.com/p/1" },
];

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./AiBrowsePanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  toasts.reset();
  window.sessionStorage.clear();
  backend.answer("settings:getSkyvernConfig", { enabled: true });
  backend.answer("publishingAccounts:list", [linkedin, medium]);
  backend.answer("publishRuns:listForUI", runs);
});

async function openTab(heading: string | RegExp = "Login vault") {
  window.history.replaceState(null, "", "/settings/ai-browse");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: heading }, { timeout: 10_000 });
}

const row = (label: string) => screen.getByRole("row", { name: label });
/** A promise the test settles, for a call that is still running. */
function pending() {
  let settle: { resolve(v: unknown): void; reject(e: Error): void } = { resolve: () => undefined, reject: () => undefined };
  const promise = new Promise((resolve, reject) => (settle = { resolve, reject }));
  return { promise, settle };
}

describe("the AI Browse switch", () => {
  it("shows only a loading line until the setting arrives", async () => {
    backend.loading("settings:getSkyvernConfig");
    window.history.replaceState(null, "", "/settings/ai-browse");
    render(<SettingsPage />);
    const line = await screen.findByText("Loading AI Browse settings…", {}, { timeout: 10_000 });
    expect(line.closest(".settings-content")?.textContent).toBe("Loading AI Browse settings…");
    expect(screen.queryByRole("switch", { name: "AI Browse" })).toBeNull();
  });

  it("off: neither vault nor publish form; the switch sends the new value, toasts, and follows the pushed setting", async () => {
    backend.answer("settings:getSkyvernConfig", { enabled: false });
    await openTab(/^AI Browse/);
    expect(screen.queryByRole("heading", { name: "Login vault" })).toBeNull();
    expect(screen.queryByRole("heading", { name: "Publish content" })).toBeNull();
    const toggle = screen.getByRole("switch", { name: "AI Browse" });
    await userEvent.click(toggle);
    expect(backend.callsOf("settings:setSkyvernEnabled")).toEqual([{ enabled: true }]);
    expect(toast.success).toHaveBeenCalledWith("AI Browse enabled");
    // No state of its own: still off until the setting is pushed.
    expect(toggle.getAttribute("aria-checked")).toBe("false");
    act(() => backend.answer("settings:getSkyvernConfig", { enabled: true }));
    expect(screen.getByRole("switch", { name: "AI Browse" }).getAttribute("aria-checked")).toBe("true");
    expect(screen.getByRole("heading", { name: "Login vault" }).textContent).toBe("Login vault");
    expect(screen.getByText("Open Druvo on desktop to use AI Browse.").tagName).toBe("STRONG");
  });

  it("a failed switch shows the service's message", async () => {
    backend.reject("settings:setSkyvernEnabled", "Not allowed here");
    await openTab();
    await userEvent.click(screen.getByRole("switch", { name: "AI Browse" }));
    expect(backend.callsOf("settings:setSkyvernEnabled")).toEqual([{ enabled: false }]);
    expect(toast.error).toHaveBeenCalledWith("Not allowed here");
  });
});

describe("the login vault", () => {
  it("counts the logins, marks stored secrets, and starts every row from its record", async () => {
    await openTab();
    expect(screen.getByTestId("logins-count").textContent).toBe("2 logins");
    const li = within(row("Northwind LinkedIn"));
    expect((li.getByLabelText("Northwind LinkedIn password") as HTMLInputElement).placeholder).toBe("•••• set");
    expect((li.getByLabelText("Northwind LinkedIn 2FA seed") as HTMLInputElement).placeholder).toBe("optional");
    expect((li.getByLabelText("Northwind LinkedIn password") as HTMLInputElement).value).toBe("");
    expect((within(row("Northwind Medium")).getByLabelText("Northwind Medium domain") as HTMLInputElement).value).toBe("");
    expect((within(row("Northwind Medium")).getByLabelText("Northwind Medium password") as HTMLInputElement).placeholder).toBe("password");
  });

  it("'Save' is enabled only while changed, reads '…' while its call runs, and turns off once the pushed record matches", async () => {
    await openTab();
    const li = within(row("Northwind LinkedIn"));
    const save = li.getByRole("button", { name: "Save" });
    expect([save.hasAttribute("disabled"), save.title]).toEqual([true, "No changes"]);
    await userEvent.selectOptions(li.getByLabelText("Northwind LinkedIn platform"), "linkedin_personal");
    expect([save.hasAttribute("disabled"), save.title]).toEqual([false, "Save changes"]);
    const call = pending();
    backend.reply("publishingAccounts:update", () => call.promise);
    await userEvent.click(save);
    expect(li.getByRole("button", { name: "…" }).hasAttribute("disabled")).toBe(true);
    expect(backend.callsOf("publishingAccounts:update")).toEqual([
      { id: "pa1", label: "Northwind LinkedIn", domain: "linkedin.com", username: "social@northwind.test", platform: "linkedin_personal" },
    ]);
    await act(async () => call.settle.resolve(null));
    expect(toast.success).toHaveBeenCalledWith("Saved");
    expect(li.getByRole("button", { name: "Save" }).hasAttribute("disabled")).toBe(false);
    act(() => backend.answer("publishingAccounts:list", [{ ...linkedin, platform: "linkedin_personal" }, medium]));
    expect(within(row("Northwind LinkedIn")).getByRole("button", { name: "Save" }).hasAttribute("disabled")).toBe(true);
  });

  it("a typed password is sent, emptied after the save, and a failure's toast never shows it", async () => {
    await openTab();
    const li = within(row("Northwind LinkedIn"));
    const password = li.getByLabelText("Northwind LinkedIn password") as HTMLInputElement;
    await userEvent.type(password, "hunter2-typed");
    backend.reject("publishingAccounts:update", 'Value "hunter2-typed" is too weak');
    await userEvent.click(li.getByRole("button", { name: "Save" }));
    expect(toast.error).toHaveBeenCalledWith('Value "••••" is too weak');
    expect(password.value).toBe("hunter2-typed");
    backend.reply("publishingAccounts:update", null);
    await userEvent.click(li.getByRole("button", { name: "Save" }));
    expect(backend.callsOf("publishingAccounts:update")[1]).toMatchObject({ password: "hunter2-typed" });
    expect(password.value).toBe("");
  });

  it("delete asks first; a failed delete re-enables '✕' and leaves the row", async () => {
    await openTab();
    const del = within(row("Northwind Medium")).getByRole("button", { name: "Delete login" });
    await userEvent.click(del);
    expect(await answerConfirmation(false)).toBe('Delete login "Northwind Medium"? This can\'t be undone.');
    expect(backend.callsOf("publishingAccounts:remove")).toEqual([]);
    const call = pending();
    backend.reply("publishingAccounts:remove", () => call.promise);
    await userEvent.click(del);
    await answerConfirmation(true);
    expect(del.hasAttribute("disabled")).toBe(true);
    await act(async () => call.settle.reject(new Error("Login is in use")));
    expect(toast.error).toHaveBeenCalledWith("Login is in use");
    expect(del.hasAttribute("disabled")).toBe(false);
    expect(row("Northwind Medium").isConnected).toBe(true);
  });

  it("'+ Add' refuses a missing label, then sends the trimmed login and empties the add row", async () => {
    await openTab();
    const add = within(screen.getByRole("row", { name: "Add a login" }));
    await userEvent.click(add.getByRole("button", { name: "+ Add" }));
    expect(toast.error).toHaveBeenCalledWith("Label and email/username are required");
    await userEvent.type(add.getByLabelText("New login label"), "  My Medium  ");
    await userEvent.type(add.getByLabelText("New login email or username"), "me@x.test");
    await userEvent.selectOptions(add.getByLabelText("New login platform"), "medium");
    await userEvent.click(add.getByRole("button", { name: "+ Add" }));
    expect(backend.callsOf("publishingAccounts:create")).toEqual([{ label: "My Medium", platform: "medium", username: "me@x.test", password: "" }]);
    expect(toast.success).toHaveBeenCalledWith("Login added");
    expect((add.getByLabelText("New login label") as HTMLInputElement).value).toBe("");
    expect((add.getByLabelText("New login platform") as HTMLSelectElement).value).toBe("custom");
  });

  it("a failed add toasts exactly the service's message, without the client's wrapping, and keeps the typed row", async () => {
    backend.failNext("publishingAccounts:create", "The vault is locked");
    await openTab();
    const add = within(screen.getByRole("row", { name: "Add a login" }));
    await userEvent.type(add.getByLabelText("New login label"), "My Medium");
    await userEvent.type(add.getByLabelText("New login email or username"), "me@x.test");
    await userEvent.click(add.getByRole("button", { name: "+ Add" }));
    expect(backend.callsOf("publishingAccounts:create")).toHaveLength(1);
    expect(toasts.errors()).toEqual(["The vault is locked"]);
    expect(toasts.successes()).toEqual([]);
    expect((add.getByLabelText("New login label") as HTMLInputElement).value).toBe("My Medium");
  });

  it("an empty vault says so and the publish form asks for a login first", async () => {
    backend.answer("publishingAccounts:list", []);
    await openTab();
    expect(screen.getByText("No logins yet — add your first below.").tagName).toBe("TD");
    expect(screen.getByText("Add a login in the vault above first.").tagName).toBe("P");
    expect(screen.getByTestId("logins-count").textContent).toBe("0 logins");
  });
});

describe("the publish queue", () => {
  it("refuses without a login or content, then queues and keeps the chosen login", async () => {
    backend.reply("publishRuns:enqueue", { status: "awaiting_approval" });
    await openTab("Publish content");
    await userEvent.type(screen.getByLabelText("Content"), "Hello");
    await userEvent.click(screen.getByRole("button", { name: "Publish" }));
    expect(toast.error).toHaveBeenLastCalledWith("Pick a login to publish with");
    await userEvent.selectOptions(screen.getByLabelText("Login"), "pa2");
    await userEvent.clear(screen.getByLabelText("Content"));
    await userEvent.type(screen.getByLabelText("Content"), "   ");
    await userEvent.click(screen.getByRole("button", { name: "Publish" }));
    expect(toast.error).toHaveBeenLastCalledWith("Nothing to publish — add some content");
    expect(backend.callsOf("publishRuns:enqueue")).toEqual([]);
    await userEvent.type(screen.getByLabelText("Title"), " Launch ");
    await userEvent.type(screen.getByLabelText("Content"), "post");
    await userEvent.click(screen.getByRole("button", { name: "Publish" }));
    expect(backend.callsOf("publishRuns:enqueue")).toEqual([{ publishingAccountId: "pa2", content: "   post", contentTitle: "Launch" }]);
    expect(toast.success).toHaveBeenCalledWith("Queued — first publish to this login needs your approval below");
    expect([(screen.getByLabelText("Content") as HTMLTextAreaElement).value, (screen.getByLabelText("Login") as HTMLSelectElement).value]).toEqual(["", "pa2"]);
  });

  it("a run's code keeps its own text when another run changes; a code is sent trimmed and its field empties", async () => {
    await openTab("Publish content");
    const first = screen.getByLabelText("Login code for Northwind Medium") as HTMLInputElement;
    const second = screen.getByLabelText("Login code for Northwind LinkedIn") as HTMLInputElement;
    await userEvent.type(first, " 111 ");
    await userEvent.type(second, "222");
    act(() => backend.answer("publishRuns:listForUI", [runs[1], { ...runs[0], status: "awaiting_2fa", twoFactorPrompt: "New prompt" }, runs[2]]));
    expect((screen.getByLabelText("Login code for Northwind Medium") as HTMLInputElement).value).toBe(" 111 ");
    expect((screen.getByLabelText("Login code for Northwind LinkedIn") as HTMLInputElement).value).toBe("222");
    await userEvent.type(screen.getByLabelText("Login code for Northwind Medium"), "{Enter}");
    expect(backend.callsOf("publishRuns:submitTwoFactorCode")).toEqual([{ runId: "r1", code: "111" }]);
    expect(toast.success).toHaveBeenCalledWith("Code submitted — resuming publish");
    expect((screen.getByLabelText("Login code for Northwind Medium") as HTMLInputElement).value).toBe("");
    expect((screen.getByLabelText("Login code for Northwind LinkedIn") as HTMLInputElement).value).toBe("222");
  });

  it("shows the default code line without a prompt, a grey chip and no buttons for an unknown status, and links only a web post", async () => {
    await openTab("Publish content");
    expect(screen.getByText("🔐 Enter the login code sent to you for Northwind Medium.").tagName).toBe("P");
    expect(screen.getByText("🔐 Paste the LinkedIn code").tagName).toBe("P");
    const unknown = within(screen.getByRole("listitem", { name: "(untitled)" }));
    const chip = unknown.getByText("needs manual review");
    expect(chip.getAttribute("data-tone")).toBe("grey");
    expect(unknown.queryAllByRole("button")).toEqual([]);
    expect(unknown.queryByText("view post")).toBeNull();
    const done = within(screen.getByRole("listitem", { name: "Done" }));
    expect(done.getByRole("link", { name: "view post" }).getAttribute("href")).toBe("https://medium.com/p/1");
    expect(done.getByRole("link", { name: "view post" }).getAttribute("rel")).toBe("noopener noreferrer");
    expect(
      within(screen.getByRole("listitem", { name: "Post one" }))
        .getByText("needs code")
        .getAttribute("data-tone"),
    ).toBe("violet");
  });

  it("a blank code is refused; a failed decision shows the message, else 'Failed'", async () => {
    backend.answer("publishRuns:listForUI", [
      { _id: "r9", platform: "x", accountLabel: "X", contentTitle: "Tweet", status: "failed", errorMessage: "Captcha" },
      runs[0],
    ]);
    await openTab("Publish content");
    await userEvent.click(screen.getByRole("button", { name: "Submit code" }));
    expect(toast.error).toHaveBeenLastCalledWith("Enter the code first");
    expect(backend.callsOf("publishRuns:submitTwoFactorCode")).toEqual([]);
    expect(within(screen.getByRole("listitem", { name: "Tweet" })).getByText(/Captcha/).textContent).toContain("X / Twitter · Captcha");
    backend.reject("publishRuns:retryPublishRun", new Error(""));
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(backend.callsOf("publishRuns:retryPublishRun")).toEqual([{ runId: "r9" }]);
    expect(toast.error).toHaveBeenLastCalledWith("Failed");
  });
});
