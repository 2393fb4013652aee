import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { runCall } from "./call";
import type { CallOptions } from "./call";
import { useCall } from "./useCall";

vi.mock("sonner", async () => (await import("../../test/toastMock")).sonnerMock);
const { toasts } = await import("../../test/toastMock");

beforeEach(() => toasts.reset());

const wrapped = new Error("[CONVEX M(publishingAccounts:create)] The vault is locked\n  Called by client");

describe("a page's call", () => {
  it.each<[string, () => Promise<unknown>, CallOptions<unknown>, { ok: boolean; errors: string[]; successes: string[] }]>([
    [
      "a service failure toasts the service's words",
      () => Promise.reject(wrapped),
      { fallback: "Failed to add login" },
      { ok: false, errors: ["The vault is locked"], successes: [] },
    ],
    [
      "a native command's plain-text rejection is its own message",
      () => Promise.reject("No such folder"),
      { fallback: "Failed" },
      { ok: false, errors: ["No such folder"], successes: [] },
    ],
    [
      "a failure that says nothing toasts the fallback",
      () => Promise.reject(new Error("")),
      { fallback: "Failed to update" },
      { ok: false, errors: ["Failed to update"], successes: [] },
    ],
    [
      "the shown text is rewritten first",
      () => Promise.reject(new Error("bad hunter2")),
      { fallback: "x", shown: (m) => m.replace("hunter2", "•••") },
      { ok: false, errors: ["bad •••"], successes: [] },
    ],
    ["a quiet failure toasts nothing", () => Promise.reject(wrapped), { fallback: "x", quiet: true }, { ok: false, errors: [], successes: [] }],
    ["a success toasts the fixed text", () => Promise.resolve(3), { fallback: "x", success: "Saved" }, { ok: true, errors: [], successes: ["Saved"] }],
    [
      "a success toasts a text made from the result",
      () => Promise.resolve(3),
      { fallback: "x", success: (n) => `${String(n)} saved` },
      { ok: true, errors: [], successes: ["3 saved"] },
    ],
    ["a success without a text toasts nothing", () => Promise.resolve(3), { fallback: "x" }, { ok: true, errors: [], successes: [] }],
  ])("%s", async (_title, call, options, expected) => {
    const result = await runCall(call, options);
    expect({ ok: result.ok, errors: toasts.errors(), successes: toasts.successes() }).toEqual(expected);
  });

  it("answers the message it showed, or the result", async () => {
    expect(await runCall(() => Promise.reject(wrapped), { fallback: "x" })).toEqual({ ok: false, message: "The vault is locked" });
    expect(await runCall(() => Promise.resolve("t1"), { fallback: "x" })).toEqual({ ok: true, value: "t1" });
  });
});

describe("useCall", () => {
  function Saver({ call }: { call: () => Promise<unknown> }) {
    const { busy, run } = useCall();
    return (
      <button disabled={busy} onClick={() => void run(call, { fallback: "Save failed", success: "Saved" })}>
        {busy ? "Saving…" : "Save"}
      </button>
    );
  }

  it("is busy until the call settles, then toasts its outcome", async () => {
    let settle: (ok: boolean) => void = () => {};
    const call = () => new Promise((resolve, reject) => (settle = (ok) => (ok ? resolve(null) : reject(wrapped))));
    render(<Saver call={call} />);
    const button = screen.getByRole("button");

    fireEvent.click(button);
    expect(button.textContent).toBe("Saving…");
    expect((button as HTMLButtonElement).disabled).toBe(true);
    await act(async () => settle(false));
    await waitFor(() => expect(button.textContent).toBe("Save"));
    expect(toasts.errors()).toEqual(["The vault is locked"]);

    fireEvent.click(button);
    await act(async () => settle(true));
    await waitFor(() => expect(button.textContent).toBe("Save"));
    expect(toasts.successes()).toEqual(["Saved"]);
  });
});
