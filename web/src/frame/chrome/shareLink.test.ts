import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// Sharing from inside the desktop window, whose own origin is private.
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
vi.mock("../desktop/detect", () => ({ isDesktop: () => true }));

const { shareCurrentLink } = await import("./shareLink");

describe("sharing inside the desktop window", () => {
  const share = vi.fn(async () => {});
  beforeEach(() => {
    Object.defineProperty(navigator, "share", { value: share, configurable: true });
    window.history.replaceState(null, "", "/#frame/tok-1");
  });
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.clearAllMocks();
    Object.defineProperty(navigator, "share", { value: undefined, configurable: true });
  });

  it("shares the hosted web address of the current screen", async () => {
    vi.stubEnv("VITE_DRUVO_PUBLIC_APP_URL", "https://app.druvo.ai/");
    await shareCurrentLink();
    expect(share).toHaveBeenCalledWith({ title: document.title, url: "https://app.druvo.ai/#frame/tok-1" });
  });

  it("shares nothing and says why when the build has no hosted address", async () => {
    vi.stubEnv("VITE_DRUVO_PUBLIC_APP_URL", "");
    await shareCurrentLink();
    expect(share).not.toHaveBeenCalled();
    expect(toast.error).toHaveBeenCalledWith("This build has no web address to share.");
  });
});
