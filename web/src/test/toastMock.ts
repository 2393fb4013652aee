// A stand-in for the toast library in component tests: every toast is
// recorded with its kind and text.
//
//   vi.mock("sonner", async () => (await import("../../test/toastMock")).sonnerMock);
//   import { toasts } from "../../test/toastMock";
//
//   beforeEach(() => toasts.reset());
//   expect(toasts.errors()).toEqual(["The vault is locked"]);
//
// `toast` is the mocked object itself, for a test that reads its calls.
import { vi } from "vitest";

type Kind = "success" | "error" | "message" | "info" | "warning" | "loading";

export interface ShownToast {
  kind: Kind;
  text: string;
}

const shown: ShownToast[] = [];

function recorder(kind: Kind) {
  return vi.fn((text: unknown) => {
    shown.push({ kind, text: String(text) });
    return shown.length;
  });
}

const base = recorder("message");
export const toast = Object.assign(base, {
  success: recorder("success"),
  error: recorder("error"),
  message: recorder("message"),
  info: recorder("info"),
  warning: recorder("warning"),
  loading: recorder("loading"),
  dismiss: vi.fn(),
  promise: vi.fn(),
});

export const toasts = {
  /** Every toast in the order shown. */
  all: (): ShownToast[] => [...shown],
  /** The texts of the toasts of one kind. */
  of: (kind: Kind): string[] => shown.filter((t) => t.kind === kind).map((t) => t.text),
  errors: (): string[] => toasts.of("error"),
  successes: (): string[] => toasts.of("success"),
  reset(): void {
    shown.length = 0;
    for (const fn of [base, toast.success, toast.error, toast.message, toast.info, toast.warning, toast.loading, toast.dismiss, toast.promise]) fn.mockClear();
  },
};

/** The module that replaces "sonner". */
export const sonnerMock = { toast, Toaster: () => null };
