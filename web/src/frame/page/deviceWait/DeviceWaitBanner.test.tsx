import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { DeviceWaitBanner } from "./DeviceWaitBanner";

vi.mock("../../backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));

beforeEach(() => {
  backend.reset();
  toast.success.mockClear();
  toast.error.mockClear();
});

describe("DeviceWaitBanner", () => {
  it("names the paused computer and re-routes the task; a failure shows its fallback", async () => {
    backend.answer("devices:listConnected", [{ clientId: "mia", label: "Mia's desktop", connected: true, paused: true }]);
    render(<DeviceWaitBanner taskId="t1" targetDeviceId="mia" status="todo" />);
    expect(screen.getByTestId("device-wait-banner").textContent).toContain(
      "Waiting for Mia's desktop (paused) — no free executor will claim this task until that machine is live.",
    );
    await userEvent.click(screen.getByRole("button", { name: "Run on any free computer" }));
    expect(backend.callsOf("tasks:update")).toEqual([{ id: "t1", targetDeviceId: "any" }]);
    expect(toast.success).toHaveBeenCalledWith("Task will run on any free computer");
    backend.reject("tasks:update", new Error(""));
    await userEvent.click(screen.getByRole("button", { name: "Run on any free computer" }));
    expect(toast.error).toHaveBeenCalledWith("Failed to re-route");
  });
});
