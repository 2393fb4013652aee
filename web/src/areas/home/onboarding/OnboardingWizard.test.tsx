import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { OnboardingWizard } from "./OnboardingWizard";
import { emptyCliDetect } from "./onboardingModel";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const bridge = vi.hoisted(() => ({ desktop: false, invoke: vi.fn(), health: vi.fn(), open: vi.fn() }));
vi.mock("../../../frame/desktop/detect", () => ({ isDesktop: () => bridge.desktop }));
vi.mock("../../../frame/desktop/desktopInvoke", () => ({ desktopInvoke: bridge.invoke }));
vi.mock("../../../frame/desktop/executorHealth", () => ({ checkLocalExecutor: bridge.health, isStandInHealth: () => false }));
vi.mock("../../../frame/desktop/externalLinks", () => ({ openExternalLink: bridge.open, openWithFallback: bridge.open }));

const fetchMock = vi.fn();
const onComplete = vi.fn();
const onSkip = vi.fn();

interface Deferred<T> {
  promise: Promise<T>;
  resolve(v: T): void;
}
function deferred<T>(): Deferred<T> {
  let resolve: (v: T) => void = () => undefined;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const detected = (...tools: Array<keyof typeof emptyCliDetect>) => {
  const r: Record<string, { installed: boolean; version: string | null }> = structuredClone({ ...emptyCliDetect });
  for (const t of tools) r[t] = { installed: true, version: `${t} 1.0` };
  return r;
};
const jsonReply = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } });

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  bridge.desktop = false;
  bridge.invoke.mockReset();
  bridge.open.mockReset().mockResolvedValue(undefined);
  bridge.health.mockReset().mockResolvedValue({ status: "ok", clientId: "c", version: "1", backends: ["cli"] });
  fetchMock.mockReset().mockResolvedValue(jsonReply(detected("claude")));
  vi.stubGlobal("fetch", fetchMock);
  onComplete.mockReset();
  onSkip.mockReset();
  toasts.reset();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const click = (name: string | RegExp) => userEvent.click(screen.getByRole("button", { name }));
const card = (tool: string) => within(document.querySelector<HTMLElement>(`[data-tool="${tool}"]`)!);
/** A tool card's status line, without the version beside it. */
const statusOf = (tool: string) => document.querySelector(`[data-tool="${tool}"] .onb-tool-status`)?.firstChild?.nextSibling?.textContent?.trim();

/** Renders the wizard and walks to a step by its buttons, the Tools step's detection answered. */
async function openAt(step: "Tools" | "Configure" | "Brand" | "Launch") {
  render(<OnboardingWizard onComplete={onComplete} onSkip={onSkip} />);
  await click("Get Started");
  if (step === "Tools") return;
  await screen.findByText(/coding backends detected/);
  await click("Next");
  if (step === "Configure") return;
  await click("Next");
  await click("Next");
  if (step === "Brand") return;
  await click("Skip for now");
}

describe("tool detection and installs in the desktop", () => {
  it("the detection that finishes last decides, even when it started first", async () => {
    bridge.desktop = true;
    const installs = { claude: deferred<string>(), codex: deferred<string>() };
    const laterDetections = [deferred<unknown>(), deferred<unknown>()];
    let detections = 0;
    bridge.invoke.mockImplementation((command: string, args: { tool?: string }) => {
      if (command === "cli_install") return installs[args.tool as "claude" | "codex"].promise;
      detections += 1;
      return detections === 1 ? Promise.resolve(emptyCliDetect) : laterDetections[detections - 2]!.promise;
    });
    await openAt("Tools");
    await screen.findByText("0 of 7 coding backends detected");
    await userEvent.click(card("claude").getByRole("button", { name: "Install" }));
    await userEvent.click(card("codex").getByRole("button", { name: "Install" }));
    expect(bridge.invoke.mock.calls.slice(1)).toEqual([
      ["cli_install", { tool: "claude" }],
      ["cli_install", { tool: "codex" }],
    ]);
    await act(async () => installs.claude.resolve("Successfully installed claude"));
    await act(async () => installs.codex.resolve("Successfully installed codex"));
    expect(screen.getByRole("status").textContent).toBe("Successfully installed codex");
    const recheck = screen.getByRole("button", { name: "Checking..." });
    expect([recheck.hasAttribute("disabled"), recheck.getAttribute("aria-busy")]).toEqual([true, "true"]);
    // The second follow-up answers first; the first one, answering last, decides.
    await act(async () => laterDetections[1]!.resolve(detected("claude", "codex")));
    await act(async () => laterDetections[0]!.resolve(detected("claude")));
    expect(screen.getByText(/coding backends detected/).textContent).toBe("1 of 7 coding backends detected");
    expect(statusOf("codex")).toBe("Not installed");
    expect(card("claude").getByTitle("claude 1.0").textContent).toBe("claude 1.0");
  });

  it("a failed install shows the command's text and detects nothing more; a failed detection reads as nothing installed", async () => {
    bridge.desktop = true;
    bridge.invoke.mockImplementation((command: string) =>
      command === "cli_install" ? Promise.reject("Installation failed: npm ERR! EACCES") : Promise.reject("Command cli_detect not found"),
    );
    await openAt("Tools");
    await screen.findByText("0 of 7 coding backends detected");
    expect(screen.getByText(/^No CLI detected/).textContent).toBe("No CLI detected — you can continue with a cloud API key.");
    await userEvent.click(card("codex").getByRole("button", { name: "Install" }));
    await vi.waitFor(() => expect(screen.getByRole("status").textContent).toBe("Installation failed: npm ERR! EACCES"));
    expect(bridge.invoke.mock.calls.map((c) => c[0])).toEqual(["cli_detect", "cli_install"]);
    expect(card("gemini").getByTitle("Install: npm i -g @google/gemini-cli").textContent).toBe("Manual");
  });
});

it("inside the desktop a key console link opens through the system browser, not a new tab", async () => {
  bridge.desktop = true;
  bridge.invoke.mockResolvedValue(emptyCliDetect);
  await openAt("Configure");
  await click(/Claude API/);
  const link = screen.getByRole("link", { name: "console.anthropic.com" });
  expect(link.getAttribute("target")).toBe("_blank");
  await userEvent.click(link);
  expect(bridge.open).toHaveBeenCalledWith("https://console.anthropic.com/settings/keys");
});

describe("the browser's detection", () => {
  it("the executor's backends show as tool cards, without asking the setup route", async () => {
    bridge.health.mockResolvedValue({ status: "ok", clientId: "c", version: "1", backends: ["claude-code", "codex"] });
    await openAt("Tools");
    await screen.findByText("2 of 7 coding backends detected");
    expect(["claude", "codex", "gemini"].map(statusOf)).toEqual(["Installed", "Installed", "Not installed"]);
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("with only the setup route's answer: the download page, then Codex CLI recommended and chosen", async () => {
    bridge.health.mockResolvedValue(null);
    fetchMock.mockResolvedValue(jsonReply(detected("codex")));
    render(<OnboardingWizard onComplete={onComplete} onSkip={onSkip} />);
    await click("Get Started");
    await screen.findByRole("heading", { name: "Get the Druvo desktop app" });
    await vi.waitFor(() => expect(screen.getByRole("button", { name: "I've installed it — re-check" })).toHaveProperty("disabled", false));
    expect(fetchMock).toHaveBeenCalledWith("/__setup/status");
    await click("Continue with a cloud API key instead →");
    const codex = screen.getByRole("button", { name: /Codex CLI/ });
    expect(codex.getAttribute("aria-pressed")).toBe("true");
    expect(codex.querySelector(".onb-badge")?.textContent).toBe("Recommended");
    expect(screen.queryByRole("button", { name: /Claude Max/ })).toBeNull();
    expect(screen.getByRole("switch", { name: "Codex Orchestrator" }).getAttribute("aria-checked")).toBe("true");
  });
});

describe("the Brand step", () => {
  it("the crawl fills only the fields it answered with text, and shows its error or the failure", async () => {
    await openAt("Brand");
    fireEvent.change(screen.getByLabelText("Key Terms"), { target: { value: "my terms" } });
    fireEvent.change(screen.getByLabelText("Website URL"), { target: { value: "fabrikam.test" } });
    backend.reply("actions/brandCrawl:generateBrandFromWebsite", { brandContext: "We build chairs.", brandVoice: "", brandTone: "friendly" });
    await click("Analyze");
    expect(backend.callsOf("actions/brandCrawl:generateBrandFromWebsite")).toEqual([{ websiteUrl: "fabrikam.test" }]);
    expect((screen.getByLabelText("Company Context") as HTMLTextAreaElement).value).toBe("We build chairs.");
    expect((screen.getByLabelText("Key Terms") as HTMLTextAreaElement).value).toBe("my terms");
    expect(screen.getByRole("button", { name: "Friendly" }).getAttribute("aria-pressed")).toBe("true");

    backend.reply("actions/brandCrawl:generateBrandFromWebsite", { error: "Could not read acme.com" });
    await click("Analyze");
    expect(screen.getByRole("alert").textContent).toBe("Could not read acme.com");
    backend.reject("actions/brandCrawl:generateBrandFromWebsite", "Network down");
    await click("Analyze");
    expect(screen.getByRole("alert").textContent).toBe("Failed: Network down");
    expect((screen.getByLabelText("Company Context") as HTMLTextAreaElement).value).toBe("We build chairs.");
  });

  it("Next with every text empty still saves the four texts, no colour", async () => {
    await openAt("Brand");
    await click("Next");
    expect(backend.callsOf("settings:updateBrandConfig")).toEqual([{ brandContext: "", brandVoice: "", brandTone: "professional", brandTerminology: "" }]);
    await screen.findByRole("heading", { name: "You're All Set!" });
  });

  it("the logo is posted with its own type and saved by its storage id", async () => {
    await openAt("Brand");
    const logo = new File([new Uint8Array([137, 80, 78, 71])], "logo.png", { type: "image/png" });
    await userEvent.upload(screen.getByTestId("logo-input"), logo);
    expect(((await screen.findByAltText("Logo preview")) as HTMLImageElement).src).toMatch(/^data:image\/png;base64,/);
    backend.reply("settings:generateUploadUrl", "http://backend.test/upload?token=1");
    fetchMock.mockResolvedValue(jsonReply({ storageId: "kg42" }));
    await click("Next");
    await screen.findByRole("heading", { name: "You're All Set!" });
    const [url, init] = fetchMock.mock.calls.at(-1)!;
    expect(url).toBe("http://backend.test/upload?token=1");
    expect(init).toMatchObject({ method: "POST", headers: { "Content-Type": "image/png" }, body: logo });
    expect(backend.callsOf("settings:saveBrandLogo")).toEqual([{ logoUrl: "kg42" }]);
  });

  it.each([
    ["a failed upload is reported in the service's words and the wizard moves on", "settings:generateUploadUrl", "Storage is full", "You're All Set!"],
    ["a failed brand save is reported and stays on the step with its fields", "settings:updateBrandConfig", "Not authorized", "Your Brand"],
  ])("%s", async (_title, failing, words, heading) => {
    await openAt("Brand");
    fireEvent.change(screen.getByLabelText("Brand Voice"), { target: { value: "Plain words" } });
    await userEvent.upload(screen.getByTestId("logo-input"), new File(["<svg/>"], "logo.svg", { type: "image/svg+xml" }));
    await screen.findByAltText("Logo preview");
    backend.failNext(failing, words);
    await click("Next");
    await screen.findByRole("heading", { name: heading });
    expect(toasts.errors()).toEqual([words]);
    expect(backend.callsOf("settings:saveBrandLogo")).toEqual([]);
    if (failing === "settings:updateBrandConfig") {
      expect((screen.getByLabelText("Brand Voice") as HTMLTextAreaElement).value).toBe("Plain words");
      expect(backend.callsOf("settings:generateUploadUrl")).toEqual([]);
      expect(screen.getByRole("button", { name: "Next" })).toHaveProperty("disabled", false);
    }
  });
});

describe("the Launch step", () => {
  const mission = {
    title: "First Druvo mission — introduce yourself in a short deliverable",
    description:
      "Write a short markdown brief (≤200 words) describing what this Mac can run for Druvo (detected CLIs, folders, next suggested task). Save the result as the task deliverable. Do not push code or send messages.",
    priority: "medium",
    createdBy: "human",
    taskType: "docs",
    tags: ["onboarding", "first-mission"],
    runMode: "agentic",
  };

  it("creates the mission with its exact record; Launch & open mission hands it over and completes with the choices", async () => {
    await openAt("Launch");
    const summary = screen.getByRole("region", { name: "Configuration Summary" });
    const row = (term: string) => within(summary).getByText(term).nextElementSibling?.textContent;
    expect([row("AI Provider"), row("Support Automation")]).toEqual(["Claude Max", "3 rules"]);
    backend.reply("tasks:create", "tasks|77");
    await click("Create first mission");
    expect(backend.callsOf("tasks:create")).toEqual([mission]);
    await click("Launch & open mission");
    expect(window.sessionStorage.getItem("quorvex-active-task-id")).toBe("tasks|77");
    expect(backend.callsOf("settings:completeOnboarding")).toEqual([
      {
        aiProvider: "claude-max",
        useAgentTeams: true,
        useCodexOrchestrator: false,
        autoExecuteTasks: true,
        supportAutoEnabled: true,
        supportPresets: ["escalate-negative", "flag-complaints", "auto-reply-new"],
      },
    ]);
    expect(onComplete).toHaveBeenCalledTimes(1);
  });

  it("a failed mission shows its fallback; Skip mission & launch then stores no key; a failed completion stays on Launch", async () => {
    await openAt("Launch");
    backend.reject("tasks:create", new Error(""));
    await click("Create first mission");
    expect(screen.getByRole("alert").textContent).toBe("Could not create first mission");
    expect(screen.getByRole("button", { name: "Create first mission" })).toHaveProperty("disabled", false);
    expect(toasts.errors()).toEqual([]);

    backend.failNext("settings:completeOnboarding", "Service unavailable");
    await click("Skip mission & launch");
    expect(toasts.errors()).toEqual(["Service unavailable"]);
    expect(onComplete).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Skip mission & launch" })).toHaveProperty("disabled", false);

    backend.reply("settings:completeOnboarding", null);
    await click("Skip mission & launch");
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(window.sessionStorage.getItem("quorvex-active-task-id")).toBeNull();
  });

  it("Skip Setup closes the wizard even when the service refuses", async () => {
    render(<OnboardingWizard onComplete={onComplete} onSkip={onSkip} />);
    backend.failNext("settings:skipOnboarding", "Offline");
    await click("Skip Setup");
    expect(backend.callsOf("settings:skipOnboarding")).toEqual([{}]);
    expect(toasts.errors()).toEqual(["Offline"]);
    expect(onSkip).toHaveBeenCalledTimes(1);
  });
});
