import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { askToConfirm } from "./Confirm";

function Remover({ remove, question = "Delete this campaign?" }: { remove(): void; question?: string }) {
  return (
    <button
      type="button"
      onClick={async () => {
        if (await askToConfirm(question)) remove();
      }}
    >
      Delete
    </button>
  );
}

const dialog = () => screen.queryByRole("dialog");

describe("askToConfirm", () => {
  it("asks in a dialog named by the question, with the focus on Cancel; OK runs the action once and gives the focus back", async () => {
    const remove = vi.fn();
    render(<Remover remove={remove} />);
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    const asked = await screen.findByRole("dialog", { name: "Delete this campaign?" });
    expect(asked.textContent).toContain("Delete this campaign?");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Cancel" }));
    expect(remove).not.toHaveBeenCalled();
    await userEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(remove).toHaveBeenCalledTimes(1);
    expect(dialog()).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Delete" }));
  });

  it.each([
    ["Cancel", () => userEvent.click(screen.getByRole("button", { name: "Cancel" }))],
    ["Escape", () => userEvent.keyboard("{Escape}")],
    ["a press outside", async () => fireEvent.mouseDown(document.querySelector(".druvo-overlay")!)],
  ])("%s answers no: nothing runs and the dialog goes", async (_title, refuse) => {
    const remove = vi.fn();
    render(<Remover remove={remove} />);
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    await screen.findByRole("dialog");
    await refuse();
    expect(dialog()).toBeNull();
    expect(remove).not.toHaveBeenCalled();
  });

  it("keeps the question's line breaks and asks questions one at a time, in order", async () => {
    const answers: boolean[] = [];
    await act(async () => {
      void askToConfirm("First?\n\nSecond line").then((a) => answers.push(a));
      void askToConfirm("Then this?").then((a) => answers.push(a));
    });
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
    expect(screen.getByText(/First\?/).textContent).toBe("First?\n\nSecond line");
    await userEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(await screen.findByRole("dialog", { name: "Then this?" })).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(answers).toEqual([true, false]);
    expect(dialog()).toBeNull();
  });
});
