import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));

const { PwaInstallPrompt } = await import("./PwaInstallPrompt");
const { copyLink, shareCurrentLink } = await import("./shareLink");

function offerInstall(outcome: "accepted" | "dismissed") {
  const offer = Object.assign(new Event("beforeinstallprompt", { cancelable: true }), {
    prompt: vi.fn(async () => {}),
    userChoice: Promise.resolve({ outcome }),
  });
  act(() => {
    window.dispatchEvent(offer);
  });
  return offer;
}

beforeEach(() => {
  localStorage.clear();
  toast.success.mockClear();
  toast.error.mockClear();
});
afterEach(() => vi.restoreAllMocks());

describe("PwaInstallPrompt", () => {
  it("shows once the browser offers an install, keeps the offer and stops the browser's own prompt", async () => {
    const { container } = render(<PwaInstallPrompt />);
    const card = "Install DruvoAdd to your home screen for quick accessInstall✕";
    expect(screen.queryByText("Install Druvo")).toBeNull();
    const offer = offerInstall("dismissed");
    expect(offer.defaultPrevented).toBe(true);
    expect(container.textContent).toBe(card);
    await act(async () => fireEvent.click(screen.getByText("Install")));
    expect(offer.prompt).toHaveBeenCalled();
    expect(container.textContent).toBe(card); // refused: the card stays
  });

  it("goes away when the install is accepted", async () => {
    render(<PwaInstallPrompt />);
    offerInstall("accepted");
    await act(async () => fireEvent.click(screen.getByText("Install")));
    expect(screen.queryByText("Install Druvo")).toBeNull();
  });

  it("once dismissed never shows again in this browser", () => {
    const { unmount } = render(<PwaInstallPrompt />);
    offerInstall("dismissed");
    fireEvent.click(screen.getByLabelText("Dismiss"));
    expect(localStorage.getItem("pwa-install-dismissed")).toBe("true");
    expect(screen.queryByText("Install Druvo")).toBeNull();
    unmount();
    render(<PwaInstallPrompt />);
    offerInstall("dismissed");
    expect(screen.queryByText("Install Druvo")).toBeNull();
  });
});

describe("share and copy", () => {
  const setClipboard = (writeText: unknown) =>
    Object.defineProperty(navigator, "clipboard", { value: writeText ? { writeText } : undefined, configurable: true });
  const setExecCommand = (impl: () => boolean) => Object.defineProperty(document, "execCommand", { value: vi.fn(impl), configurable: true });

  it("copies with the clipboard", async () => {
    const writeText = vi.fn(async () => {});
    setClipboard(writeText);
    await copyLink("https://x.test/a");
    expect(writeText).toHaveBeenCalledWith("https://x.test/a");
    expect(toast.success).toHaveBeenCalledWith("Link copied to clipboard");
  });

  it("falls back to a hidden field when the clipboard refuses, and says so when that fails too", async () => {
    setClipboard(vi.fn(async () => Promise.reject(new Error("denied"))));
    setExecCommand(() => true);
    await copyLink("https://x.test/b");
    expect(document.execCommand).toHaveBeenCalledWith("copy");
    expect(toast.success).toHaveBeenCalledWith("Link copied to clipboard");
    expect(document.querySelector("textarea")).toBeNull();

    setClipboard(undefined);
    setExecCommand(() => {
      throw new Error("no copy");
    });
    await copyLink("https://x.test/c");
    expect(toast.error).toHaveBeenCalledWith("Couldn't copy the link — copy it from the address bar.");
  });

  it("uses the share sheet when offered and copies when it is refused", async () => {
    const share = vi.fn(async () => {});
    Object.defineProperty(navigator, "share", { value: share, configurable: true });
    await shareCurrentLink();
    expect(share).toHaveBeenCalledWith({ title: document.title, url: window.location.href });
    expect(toast.success).not.toHaveBeenCalled();

    share.mockRejectedValueOnce(new Error("AbortError"));
    setClipboard(vi.fn(async () => {}));
    await shareCurrentLink();
    expect(toast.success).toHaveBeenCalledWith("Link copied to clipboard");
    Object.defineProperty(navigator, "share", { value: undefined, configurable: true });
  });
});
