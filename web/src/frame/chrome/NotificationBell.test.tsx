import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../test/backendMock";
import { NotificationBell } from "./NotificationBell";

vi.mock("../backend/hooks", async () => (await import("../../test/backendMock")).backendHooks);

beforeEach(() => {
  backend.reset();
  backend.answer("users:me", { _id: "u1" });
  backend.answer("notifications:getForAgent", [
    { _id: "n1", type: "task_completed", content: "Kavi finished the report", timestamp: Date.now(), read: false },
    { _id: "n2", type: "task_completed", content: "Rhea left a note", timestamp: Date.now(), read: true },
  ]);
});

describe("NotificationBell", () => {
  it("an unread row is a button that Enter or Space marks read; a read row is no control", async () => {
    render(<NotificationBell />);
    await userEvent.click(screen.getByTestId("notification-bell"));
    const [unread, read] = within(screen.getByTestId("notification-panel")).getAllByTestId("notification-row");
    expect(unread!.getAttribute("role")).toBe("button");
    expect(unread!.tabIndex).toBe(0);
    expect([read!.getAttribute("role"), read!.hasAttribute("tabindex")]).toEqual([null, false]);
    unread!.focus();
    await userEvent.keyboard("{Enter}");
    await userEvent.keyboard(" ");
    expect(backend.callsOf("notifications:markRead")).toEqual([{ id: "n1" }, { id: "n1" }]);
    fireEvent.keyDown(read!, { key: "Enter" });
    fireEvent.click(read!);
    expect(backend.callsOf("notifications:markRead")).toHaveLength(2);
  });
});
