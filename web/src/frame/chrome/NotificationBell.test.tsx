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

describe("NotificationBell: news", () => {
  it("tells new notifications with their count politely, not those there when the inbox loads", () => {
    const { rerender } = render(<NotificationBell />);
    const news = screen.getByTestId("notification-news");
    expect(news.getAttribute("aria-live")).toBe("polite");
    expect(news.textContent).toBe("");
    backend.answer("notifications:getForAgent", [
      { _id: "n3", type: "task_completed", content: "Mira shipped it", timestamp: Date.now(), read: false },
      { _id: "n1", type: "task_completed", content: "Kavi finished the report", timestamp: Date.now(), read: false },
    ]);
    rerender(<NotificationBell />);
    expect(news.textContent).toBe("Notifications, 2 unread");
  });
});

describe("NotificationBell: the keyboard", () => {
  const focused = () => {
    const el = document.activeElement as HTMLElement;
    return el.dataset.testid ?? el.textContent;
  };

  it("opening moves the focus into the panel, Tab and Shift+Tab go round inside it, Escape closes it back onto the bell", async () => {
    render(
      <>
        <NotificationBell />
        <button type="button">After the bell</button>
      </>,
    );
    screen.getByTestId("notification-bell").focus();
    await userEvent.keyboard("{Enter}");
    const walk = [focused()];
    for (const key of ["{Tab}", "{Tab}", "{Shift>}{Tab}{/Shift}", "{Shift>}{Tab}{/Shift}"]) {
      await userEvent.keyboard(key);
      walk.push(focused());
    }
    const row = "notification-row";
    expect(walk).toEqual(["Mark all read", row, "Mark all read", row, "Mark all read"]);
    expect(screen.getByRole("region", { name: "Notifications" })).toBe(screen.getByTestId("notification-panel"));
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByTestId("notification-panel")).toBeNull();
    expect(focused()).toBe("notification-bell");
  });

  it("with nothing to focus inside the panel takes the focus and keeps it; Escape from the page, where a row marked read left it, still closes", async () => {
    backend.answer("notifications:getForAgent", []);
    render(
      <>
        <NotificationBell />
        <button type="button">After the bell</button>
      </>,
    );
    await userEvent.click(screen.getByTestId("notification-bell"));
    expect(focused()).toBe("notification-panel");
    await userEvent.tab();
    expect(focused()).toBe("notification-panel");
    (document.activeElement as HTMLElement).blur();
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByTestId("notification-panel")).toBeNull();
    expect(focused()).toBe("notification-bell");
  });
});
