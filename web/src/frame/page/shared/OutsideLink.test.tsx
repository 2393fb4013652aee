import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { toasts } from "../../../test/toastMock";

vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const openExternal = vi.hoisted(() => vi.fn(async (_url: string) => {}));
vi.mock("../../desktop", async (actual) => ({ ...(await actual<typeof import("../../desktop")>()), isDesktop: () => true, openExternal }));

const { OutsideLink } = await import("./OutsideLink");

beforeEach(() => {
  toasts.reset();
  openExternal.mockReset();
});

describe("an outside link in the desktop", () => {
  it("opens in the system browser, and a failure to open says so", async () => {
    render(<OutsideLink href="https://example.com/docs">Docs</OutsideLink>);
    openExternal.mockResolvedValueOnce(undefined);
    fireEvent.click(screen.getByRole("link", { name: "Docs" }));
    expect(openExternal).toHaveBeenLastCalledWith("https://example.com/docs");
    await vi.waitFor(() => expect(openExternal).toHaveBeenCalledTimes(1));
    expect(toasts.errors()).toEqual([]);

    openExternal.mockRejectedValueOnce(new Error("No browser is set up to open web links"));
    fireEvent.click(screen.getByRole("link", { name: "Docs" }));
    await vi.waitFor(() => expect(toasts.errors()).toEqual(["No browser is set up to open web links"]));
  });
});
