import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { makeFunctionReference } from "convex/server";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";

vi.mock("../frame/backend/hooks", async () => (await import("./backendMock")).backendHooks);
const { backend } = await import("./backendMock");
const { useAction, useMutation, useQuery, skip } = await import("../frame/backend/hooks");

const list = makeFunctionReference<"query", { status?: string }, string[]>("tasks:list");
const create = makeFunctionReference<"mutation", { title: string; note?: string }, string>("tasks:create");
const suggest = makeFunctionReference<"action", { id: string }, string>("actions/supportAI:suggestReply");

function Demo({ off = false }: { off?: boolean }) {
  const tasks = useQuery(list, off ? skip : { status: "todo" });
  const createTask = useMutation(create);
  const suggestReply = useAction(suggest);
  const [said, setSaid] = useState("");
  if (tasks === undefined) return <p>Loading…</p>;
  return (
    <div>
      <ul>
        {tasks.map((t) => (
          <li key={t}>{t}</li>
        ))}
      </ul>
      <button onClick={() => createTask({ title: "New", note: undefined }).then(setSaid, (e: Error) => setSaid(e.message))}>Create</button>
      <button onClick={() => suggestReply({ id: "s1" }).then(setSaid)}>Suggest</button>
      <output>{said}</output>
    </div>
  );
}

beforeEach(() => backend.reset());

describe("the back-end hooks mock", () => {
  it("is loading without an answer, shows the answer, and redraws when the answer changes", () => {
    const { container } = render(<Demo />);
    expect(container.innerHTML).toBe("<p>Loading…</p>");
    act(() => backend.answer("tasks:list", ["Write docs"]));
    expect(screen.getAllByRole("listitem").map((li) => li.textContent)).toEqual(["Write docs"]);
    act(() => backend.answer("tasks:list", (args: Record<string, unknown>) => [`only ${String(args.status)}`]));
    expect(screen.getAllByRole("listitem").map((li) => li.textContent)).toEqual(["only todo"]);
    expect(backend.subscriptions.at(-1)).toEqual({ name: "tasks:list", args: { status: "todo" } });
  });

  it("answers nothing to a skipped query", () => {
    backend.answer("tasks:list", ["x"]);
    const { container } = render(<Demo off />);
    expect(container.innerHTML).toBe("<p>Loading…</p>");
    expect(backend.subscriptions).toEqual([{ name: "tasks:list", args: "skip" }]);
  });

  it("throws from a failing query, as the real hook does", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    backend.fail("tasks:list", "Server Error");
    expect(() => render(<Demo />)).toThrow("Server Error");
  });

  it("records mutations and actions as sent, answers each by name, and fails them on request", async () => {
    backend.answer("tasks:list", []);
    backend.reply("tasks:create", "t9");
    backend.reply("actions/supportAI:suggestReply", (args: Record<string, unknown>) => `reply for ${String(args.id)}`);
    render(<Demo />);

    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("t9"));
    fireEvent.click(screen.getByRole("button", { name: "Suggest" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("reply for s1"));

    backend.reject("tasks:create", "Not allowed");
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("Not allowed"));

    expect(backend.calls).toEqual([
      { kind: "mutation", name: "tasks:create", args: { title: "New" } },
      { kind: "action", name: "actions/supportAI:suggestReply", args: { id: "s1" } },
      { kind: "mutation", name: "tasks:create", args: { title: "New" } },
    ]);
    expect(backend.callsOf("tasks:create")).toHaveLength(2);
  });

  it("fails only the next call of a planned name, wrapped as the client library reports a service failure", async () => {
    backend.answer("tasks:list", []);
    backend.reply("tasks:create", "t9");
    backend.failNext("tasks:create", "The vault is locked");
    render(<Demo />);

    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("[CONVEX M(tasks:create)] The vault is locked\n  Called by client"));
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("t9"));
  });
});
