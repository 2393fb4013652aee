import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));

const storedGit = { provider: "github", defaultBranch: "main", autoCreatePR: true, autoPush: true, hasGithubToken: true, hasGitlabToken: false };

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await Promise.all([import("./WorkspacePanel"), import("../ai/AiPanel")]);
}, 120_000);

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  backend.answer("settings:getGitConfig", storedGit);
  backend.answer("settings:getBrandConfig", { brandContext: "We ship.", brandTone: "playful", brandAccentColor: "#abc" });
});

async function openTab() {
  window.history.replaceState(null, "", "/settings/workspace");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Git Configuration" }, { timeout: 10_000 });
}

const nav = () => screen.getByRole("navigation", { name: "Settings sections" });
const provider = (title: string) => within(screen.getByRole("group", { name: "Git Provider" })).getByRole("button", { name: new RegExp(`^${title}`) });
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe("Git Configuration", () => {
  it("shows the stored provider and token flag, the block of the chosen card and a masked field with Show/Hide", async () => {
    await openTab();
    expect(screen.getByText(/^Current:/).textContent).toBe("Current: github (GitHub token set)");
    await vi.waitFor(() => expect(provider("GitHub").getAttribute("aria-pressed")).toBe("true"));
    const token = field("GitHub Personal Access Token");
    expect(token.placeholder).toBe("Token is set (enter new to change)");
    expect(token.type).toBe("password");
    await userEvent.click(screen.getByRole("button", { name: "Show" }));
    expect(token.type).toBe("text");
    await userEvent.click(provider("Local Only"));
    expect(provider("Local Only").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByText("Local Git Only").parentElement!.textContent).toContain("Agents will commit changes locally but won't push to remote.");
    expect(screen.queryByLabelText("GitHub Personal Access Token")).toBeNull();
    expect(backend.calls).toEqual([]);
  });

  it("while Save Git Settings runs the AI tab's save reads Saving... too; a success then a failure leaves the error and only the success emptied", async () => {
    await openTab();
    await userEvent.type(field("GitHub Personal Access Token"), "ghp_first");
    let finish: () => void = () => undefined;
    backend.reply("settings:updateGitConfig", () => new Promise<null>((r) => (finish = () => r(null))));
    await userEvent.click(screen.getByRole("button", { name: "Save Git Settings" }));
    await userEvent.click(within(nav()).getByRole("button", { name: "AI & Models" }));
    const aiSave = await screen.findByRole("button", { name: "Saving..." }, { timeout: 10_000 });
    expect((aiSave as HTMLButtonElement).disabled).toBe(true);
    await act(async () => finish());
    expect(await screen.findByRole("button", { name: "Save AI Settings" })).toBe(aiSave);
    await userEvent.click(within(nav()).getByRole("button", { name: "Workspace" }));
    await screen.findByText("Git settings saved!", { selector: ".druvo-status span" });
    expect(field("GitHub Personal Access Token").value).toBe("");

    await userEvent.type(field("GitHub Personal Access Token"), "ghp_second");
    backend.reject("settings:updateGitConfig", "Token ghp_second was refused by the host");
    await userEvent.click(screen.getByRole("button", { name: "Save Git Settings" }));
    expect((await screen.findByRole("alert")).textContent).toContain("Token •••• was refused by the host");
    expect(field("GitHub Personal Access Token").value).toBe("ghp_second");
    expect(backend.callsOf("settings:updateGitConfig")).toEqual([
      { provider: "github", githubToken: "ghp_first", defaultBranch: "main", autoCreatePR: true, autoPush: true },
      { provider: "github", githubToken: "ghp_second", defaultBranch: "main", autoCreatePR: true, autoPush: true },
    ]);
  });

  it("Test Connection sends the selected provider's credential and shows the answer's words", async () => {
    await openTab();
    await userEvent.click(provider("Bitbucket"));
    await userEvent.type(field("Bitbucket App Password"), "app-pw");
    backend.reply("actions/testConnections:testGitConnection", { success: false, message: "Bitbucket refused the app password" });
    await userEvent.click(screen.getByRole("button", { name: "Test Connection" }));
    expect((await screen.findByRole("alert")).textContent).toContain("Bitbucket refused the app password");
    expect(backend.callsOf("actions/testConnections:testGitConnection")).toEqual([{ provider: "bitbucket", token: "app-pw" }]);
  });
});

describe("Custom Branding", () => {
  it("a three-digit stored colour shows indigo in both controls; the stored tone goes back unchanged with the saved text beside the button", async () => {
    await openTab();
    expect(field("Brand accent color").value).toBe("#6366f1");
    expect((screen.getByPlaceholderText("#6366f1") as HTMLInputElement).value).toBe("#6366f1");
    expect((screen.getByLabelText("Company Context") as HTMLTextAreaElement).value).toBe("We ship.");
    await userEvent.click(screen.getByRole("button", { name: "Save Brand Voice" }));
    expect(backend.callsOf("settings:updateBrandConfig")).toEqual([
      { brandContext: "We ship.", brandVoice: "", brandTone: "playful", brandTerminology: "", brandAccentColor: "#6366f1" },
    ]);
    expect((await screen.findByText("Brand voice saved!", { selector: ".workspace-brand-status" })).dataset.type).toBe("success");
  });

  it("a typed colour drives the picker and the preview; a failed save shows the fallback; leaving the tab drops unsaved brand edits", async () => {
    await openTab();
    const text = screen.getByPlaceholderText("#6366f1") as HTMLInputElement;
    await userEvent.clear(text);
    await userEvent.type(text, "#10B981");
    expect(field("Brand accent color").value).toBe("#10b981");
    expect(screen.getByTestId("brand-preview").style.getPropertyValue("--brand")).toBe("#10B981");
    backend.reject("settings:updateBrandConfig", new Error(""));
    await userEvent.click(screen.getByRole("button", { name: "Save Brand Voice" }));
    expect((await screen.findByRole("alert")).textContent).toContain("Failed to save brand voice");
    expect(backend.callsOf("settings:updateBrandConfig")[0]).toMatchObject({ brandAccentColor: "#10B981" });

    await userEvent.type(screen.getByLabelText("Brand Voice"), "Unsaved voice");
    await userEvent.click(within(nav()).getByRole("button", { name: "Setup" }));
    await userEvent.click(within(nav()).getByRole("button", { name: "Workspace" }));
    await screen.findByRole("heading", { name: "Custom Branding" }, { timeout: 10_000 });
    expect((screen.getByLabelText("Brand Voice") as HTMLTextAreaElement).value).toBe("");
    // The stored colour is not a usable one, so the chosen colour stays.
    expect((screen.getByPlaceholderText("#6366f1") as HTMLInputElement).value).toBe("#10B981");
  });

  it("subscribes to the brand only while the tab is shown", async () => {
    await openTab();
    expect(backend.subscriptions.some((s) => s.name === "settings:getBrandConfig" && s.args !== "skip")).toBe(true);
    backend.subscriptions.length = 0;
    await userEvent.click(within(nav()).getByRole("button", { name: "Setup" }));
    expect(backend.subscriptions.some((s) => s.name === "settings:getBrandConfig")).toBe(false);
  });
});
