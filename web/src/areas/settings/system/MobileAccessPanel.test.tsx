import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));

const hour = 3_600_000;
const now = Date.now();
const tokens = [
  { _id: "mt1", label: "Test device", tokenPrefix: "dvm_Q3vJx81a", createdAt: now - 90 * 60_000 },
  { _id: "mt2", label: "Old iPhone", tokenPrefix: "dvm_k2Pz7LwQ", createdAt: now - 480 * hour, lastUsedAt: now - 47 * hour, revokedAt: now - 30_000 },
];
const secret = "dvm_Sup3rSecretWholeTokenText0123456789abcdef";

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./SystemPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  backend.answer("mobileAuth:listTokens", tokens);
});
afterEach(() => vi.restoreAllMocks());

async function openTab() {
  window.history.replaceState(null, "", "/settings/system");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Mobile Access" }, { timeout: 10_000 });
}

const labelField = () => screen.getByLabelText("Device label") as HTMLInputElement;
const foldouts = () => [...screen.getByRole("region", { name: "Mobile Access" }).querySelectorAll("summary")].map((s) => s.textContent);
const listLine = () => screen.getAllByText(/^(Loading tokens…|No active tokens yet)/).map((p) => p.textContent);
const generateButton = () => screen.getByRole("button", { name: "Generate token" }) as HTMLButtonElement;

describe("Mobile Access", () => {
  it("lists active tokens with their ages and the revoked ones apart; the example shows only the prefix", async () => {
    await openTab();
    const active = within(screen.getByRole("list", { name: "Active tokens" })).getAllByRole("listitem");
    expect(active.map((row) => row.textContent)).toEqual(["Test device dvm_Q3vJx81a…Created 1h ago · Last used neverRevoke"]);
    expect(foldouts()).toEqual(["Revoked (1)", "API base + example call"]);
    const revoked = within(screen.getByRole("list", { name: "Revoked tokens" })).getAllByRole("listitem");
    expect(revoked.map((row) => row.textContent)).toEqual(["Old iPhone dvm_k2Pz7LwQ…revoked just now"]);
    expect(screen.getByText(/^Auth header:/).textContent).toBe("Auth header: Authorization: Bearer dvm_…");
  });

  it("a blank label keeps Generate disabled and Enter shows the label error without a call; typing clears it", async () => {
    await openTab();
    await userEvent.type(labelField(), "   ");
    expect(generateButton().disabled).toBe(true);
    await userEvent.type(labelField(), "{Enter}");
    expect(screen.getByRole("alert").textContent).toBe("Please enter a label (e.g. 'iPhone' or 'Test device')");
    expect(backend.callsOf("mobileAuth:createToken")).toEqual([]);
    await userEvent.type(labelField(), "x");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(labelField().maxLength).toBe(120);
  });

  it("a new token shows once with Copy; a refused clipboard says so; dismissing forgets it for good", async () => {
    await openTab();
    backend.reply("mobileAuth:createToken", { plaintext: secret, label: "iPhone 16 Pro" });
    await userEvent.type(labelField(), "  iPhone 16 Pro {Enter}");
    expect(backend.callsOf("mobileAuth:createToken")).toEqual([{ label: "iPhone 16 Pro" }]);
    const box = await screen.findByRole("region", { name: "New token" });
    expect(within(box).getByTestId("new-mobile-token").textContent).toBe(secret);
    expect(box.textContent).toContain("For: iPhone 16 Pro");
    expect(screen.queryByLabelText("Device label")).toBeNull();

    const writeText = vi.fn(async () => {
      throw new Error("denied");
    });
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText } });
    await userEvent.click(within(box).getByRole("button", { name: "Copy" }));
    expect(writeText).toHaveBeenCalledWith(secret);
    expect(within(box).getByRole("alert").textContent).toBe("Couldn't copy — copy the value manually");
    expect(box.textContent).toContain(secret);

    await userEvent.click(screen.getByRole("button", { name: "I've saved it — dismiss" }));
    expect(document.body.textContent).not.toContain(secret);
    expect(labelField().value).toBe("");
  });

  it("Revoke asks first: a refusal sends nothing, a confirmation sends the id; a failure shows its message", async () => {
    await openTab();
    await userEvent.click(screen.getByRole("button", { name: "Revoke" }));
    expect(await answerConfirmation(false)).toBe('Revoke "Test device"? Any device using this token will lose access immediately.');
    expect(backend.callsOf("mobileAuth:revokeToken")).toEqual([]);
    backend.reject("mobileAuth:revokeToken", "Token mt1 not found");
    await userEvent.click(screen.getByRole("button", { name: "Revoke" }));
    await answerConfirmation(true);
    expect(backend.callsOf("mobileAuth:revokeToken")).toEqual([{ id: "mt1" }]);
    expect((await screen.findByRole("alert")).textContent).toBe("Token mt1 not found");
  });

  it("with only revoked tokens, the empty line and the revoked count show", async () => {
    backend.answer("mobileAuth:listTokens", [tokens[1]]);
    await openTab();
    expect(listLine()).toEqual(["No active tokens yet — generate one above to use the iOS app."]);
    expect(foldouts()).toEqual(["Revoked (1)", "API base + example call"]);
    act(() => backend.loading("mobileAuth:listTokens"));
    expect(listLine()).toEqual(["Loading tokens…"]);
  });
});
