import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState, type ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { Button } from "./Button";
import { Dialog, Drawer } from "./Dialog";
import { Select, TextArea, TextField } from "./Field";
import { wrappedFocusIndex } from "./focusTrap";
import { ErrorState, Loading, StatusLine } from "./States";
import { Switch } from "./Switch";
import { Table, type TableColumn } from "./Table";

describe("Button", () => {
  it("is busy while its run is pending: the busy label, disabled, aria-busy; itself again once it settles", async () => {
    let finish!: () => void;
    const run = vi.fn(() => new Promise<void>((r) => (finish = r)));
    render(
      <Button run={run} busyLabel="Saving…">
        Save
      </Button>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    const busy = screen.getByRole("button", { name: "Saving…" });
    expect((busy as HTMLButtonElement).disabled).toBe(true);
    expect(busy.getAttribute("aria-busy")).toBe("true");
    await userEvent.click(busy);
    expect(run).toHaveBeenCalledTimes(1);
    await act(async () => finish());
    expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(false);
    expect(screen.getByRole("button", { name: "Save" }).getAttribute("aria-busy")).toBeNull();
  });

  it("settles after a failed run too", async () => {
    render(
      <Button run={() => Promise.reject(new Error("no"))} busyLabel="Saving…">
        Save
      </Button>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(((await screen.findByRole("button", { name: "Save" })) as HTMLButtonElement).disabled).toBe(false);
  });

  it.each([
    ["disabled", { disabled: true }, "Save"],
    ["busy from the caller, with a busy label", { busy: true, busyLabel: "Saving…" }, "Saving…"],
    ["busy from the caller, keeping its label", { busy: true }, "Save"],
  ])("%s: named %s and presses do nothing", async (_title, props, name) => {
    const onClick = vi.fn();
    render(
      <Button onClick={onClick} {...props}>
        Save
      </Button>,
    );
    await userEvent.click(screen.getByRole("button", { name }));
    expect(onClick).not.toHaveBeenCalled();
  });

  it.each(["plain", "primary", "quiet", "danger", "link"] as const)("the %s kind is a button of that kind", (kind) => {
    render(<Button kind={kind}>Go</Button>);
    expect(screen.getByRole("button", { name: "Go" }).getAttribute("data-kind")).toBe(kind);
  });
});

describe("Switch", () => {
  function Controlled({ disabled = false }: { disabled?: boolean }) {
    const [on, setOn] = useState(false);
    return <Switch checked={on} onChange={setOn} label="Morning check-in" disabled={disabled} />;
  }

  it("is reached by role and name and flips with a click, Space and Enter", async () => {
    render(<Controlled />);
    const sw = screen.getByRole("switch", { name: "Morning check-in" });
    expect(sw.getAttribute("aria-checked")).toBe("false");
    await userEvent.click(sw);
    expect(sw.getAttribute("aria-checked")).toBe("true");
    await userEvent.keyboard(" ");
    expect(sw.getAttribute("aria-checked")).toBe("false");
    await userEvent.keyboard("{Enter}");
    expect(sw.getAttribute("aria-checked")).toBe("true");
  });

  it("does not flip while disabled", async () => {
    render(<Controlled disabled />);
    const sw = screen.getByRole("switch", { name: "Morning check-in" });
    await userEvent.click(sw);
    expect(sw.getAttribute("aria-checked")).toBe("false");
    expect((sw as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("fields", () => {
  const options = [
    { value: "a", label: "Alpha" },
    { value: "b", label: "Beta" },
  ];
  it.each([
    ["TextField", "textbox", (p: { error?: string; hint?: string }) => <TextField label="Name" {...p} />],
    ["TextArea", "textbox", (p: { error?: string; hint?: string }) => <TextArea label="Name" {...p} />],
    ["Select", "combobox", (p: { error?: string; hint?: string }) => <Select label="Name" options={options} {...p} />],
  ] as const)("%s: reached by its label; the hint and the error describe it and the error marks it invalid", (_title, role, make) => {
    const { rerender } = render(make({}));
    const control = screen.getByRole(role, { name: "Name" });
    expect(control.getAttribute("aria-invalid")).toBeNull();
    expect(control.getAttribute("aria-describedby")).toBeNull();
    rerender(make({ hint: "As shown to others", error: "Name is required" }));
    expect(screen.getByRole(role, { name: "Name" }).getAttribute("aria-invalid")).toBe("true");
    const described = screen.getByRole(role, { name: "Name" }).getAttribute("aria-describedby")!.split(" ");
    expect(described.map((id) => document.getElementById(id)?.textContent)).toEqual(["As shown to others", "Name is required"]);
    expect(screen.getByRole("alert").textContent).toBe("Name is required");
  });

  it.each([
    ["under the control by default", false, ["LABEL", "INPUT", "P"]],
    ["between the label and the control when asked", true, ["LABEL", "P", "INPUT"]],
  ])("the hint stands %s", (_title, hintAbove, order) => {
    render(<TextField label="Channel" hint="Where it posts" hintAbove={hintAbove} />);
    const field = screen.getByRole("textbox", { name: "Channel" }).parentElement!;
    expect([...field.children].map((c) => c.tagName)).toEqual(order);
    expect(screen.getByRole("textbox", { name: "Channel" }).getAttribute("aria-describedby")).toBe(field.querySelector("p")!.id);
  });

  it("a hidden label still names the control and is not shown", () => {
    render(<TextField label="Search skills" hideLabel />);
    expect(screen.getByRole("textbox", { name: "Search skills" }).getAttribute("aria-label")).toBe("Search skills");
    expect(screen.queryByText("Search skills")).toBeNull();
  });

  it("typing and choosing reach the caller", async () => {
    const onChange = vi.fn();
    render(<Select label="Model" options={options} value="a" onChange={(e) => onChange(e.target.value)} />);
    await userEvent.selectOptions(screen.getByRole("combobox", { name: "Model" }), "Beta");
    expect(onChange).toHaveBeenCalledWith("b");
  });
});

function Opener({ children }: { children: (close: () => void) => ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <button type="button">Elsewhere</button>
      {open && children(() => setOpen(false))}
    </>
  );
}

const surfaces = [
  ["Dialog", Dialog],
  ["Drawer", Drawer],
] as const;

describe.each(surfaces)("%s", (_name, Surface) => {
  function open(props: { keepOnOutsidePress?: boolean } = {}) {
    render(
      <Opener>
        {(close) => (
          <Surface title="Add a server" onClose={close} testId="surface" {...props}>
            <input aria-label="Server name" />
            <button type="button">Save</button>
          </Surface>
        )}
      </Opener>,
    );
    const opener = screen.getByRole("button", { name: "Open" });
    opener.focus();
    fireEvent.click(opener);
    return opener;
  }

  it("is a labelled modal dialog and takes the focus to its first field", () => {
    open();
    const dialog = screen.getByRole("dialog", { name: "Add a server" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Server name" }));
  });

  it.each([
    ["Escape", () => userEvent.keyboard("{Escape}")],
    ["the close button", () => userEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["a press outside", () => fireEvent.mouseDown(screen.getByTestId("surface-backdrop"))],
  ])("closes on %s and gives the focus back to what opened it", async (_how, act) => {
    const opener = open();
    await act();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("stays open on a press inside, and on a press outside when it says so", () => {
    open({ keepOnOutsidePress: true });
    fireEvent.mouseDown(screen.getByRole("textbox", { name: "Server name" }));
    fireEvent.mouseDown(screen.getByTestId("surface-backdrop"));
    expect(screen.getAllByRole("dialog", { name: "Add a server" })).toHaveLength(1);
  });

  it("keeps Tab and Shift+Tab inside, cycling round", async () => {
    open();
    const field = screen.getByRole("textbox", { name: "Server name" });
    const save = screen.getByRole("button", { name: "Save" });
    const close = screen.getByRole("button", { name: "Close" });
    const order: Element[] = [];
    for (let i = 0; i < 4; i++) {
      await userEvent.tab();
      order.push(document.activeElement!);
    }
    expect(order).toEqual([save, close, field, save]);
    await userEvent.tab({ shift: true });
    await userEvent.tab({ shift: true });
    expect(document.activeElement).toBe(close);
  });
});

describe("nested dialogs", () => {
  it("Escape closes only the innermost one", async () => {
    const outer = vi.fn();
    const inner = vi.fn();
    render(
      <Dialog title="Outer" onClose={outer}>
        <Dialog title="Inner" onClose={inner}>
          <button type="button">Confirm</button>
        </Dialog>
      </Dialog>,
    );
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Confirm" }));
    await userEvent.keyboard("{Escape}");
    expect(inner).toHaveBeenCalledTimes(1);
    expect(outer).not.toHaveBeenCalled();
  });
});

describe("Escape after the focused control went away", () => {
  it("still closes the innermost surface", async () => {
    const outer = vi.fn();
    const inner = vi.fn();
    function Vanishing() {
      const [shown, setShown] = useState(true);
      return shown ? (
        <button type="button" onClick={() => setShown(false)}>
          Approve
        </button>
      ) : null;
    }
    render(
      <Drawer title="Task" onClose={outer}>
        <Dialog title="Review" onClose={inner}>
          <Vanishing />
        </Dialog>
      </Drawer>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Approve" }));
    expect(document.activeElement).toBe(document.body);
    await userEvent.keyboard("{Escape}");
    expect(inner).toHaveBeenCalledTimes(1);
    expect(outer).not.toHaveBeenCalled();
  });
});

describe("focus wrapping", () => {
  it.each([
    ["Tab from the last goes to the first", 3, 2, false, 0],
    ["Shift+Tab from the first goes to the last", 3, 0, true, 2],
    ["Tab from the middle is the browser's own", 3, 1, false, null],
    ["Tab with the focus outside the list enters at the first", 3, -1, false, 0],
    ["Shift+Tab with the focus outside enters at the last", 3, -1, true, 2],
    ["a single element keeps the focus", 1, 0, false, 0],
    ["nothing to focus", 0, -1, false, null],
  ])("%s", (_title, count, current, back, next) => {
    expect(wrappedFocusIndex(count, current, back)).toBe(next);
  });
});

describe("Table", () => {
  type Row = { id: string; name: string; ok: boolean };
  const columns: TableColumn<Row>[] = [
    { key: "name", header: "Model", cell: (r) => r.name },
    { key: "rate", header: "Success", cell: (r) => (r.ok ? "96%" : "41%"), tone: (r) => (r.ok ? "good" : "bad") },
  ];
  it("shows the headers as column headers and one row per record, with the cell tones", () => {
    render(
      <Table
        label="Models"
        columns={columns}
        rowKey={(r) => r.id}
        rows={[
          { id: "1", name: "fast", ok: true },
          { id: "2", name: "slow", ok: false },
        ]}
      />,
    );
    screen.getByRole("table", { name: "Models" });
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["Model", "Success"]);
    const rows = screen.getAllByRole("row").slice(1);
    expect(rows.map((r) => r.textContent)).toEqual(["fast96%", "slow41%"]);
    expect(screen.getByRole("cell", { name: "41%" }).getAttribute("data-tone")).toBe("bad");
  });

  it("shows a row's detail below it across every column, and hands the row's press to the caller", () => {
    const pressed = vi.fn();
    const rows = [
      { id: "1", name: "fast", ok: true },
      { id: "2", name: "slow", ok: false },
    ];
    render(
      <Table
        columns={columns}
        rowKey={(r) => r.id}
        rows={rows}
        rowAttributes={(r) => ({ "aria-expanded": r.ok, onClick: () => pressed(r.id) })}
        detail={(r) => r.ok && `${r.name} in detail`}
      />,
    );
    const drawn = screen.getAllByRole("row").slice(1);
    expect(drawn.map((r) => r.textContent)).toEqual(["fast96%", "fast in detail", "slow41%"]);
    expect(drawn[1]!.querySelector("td")!.colSpan).toBe(2);
    expect(drawn.map((r) => r.getAttribute("aria-expanded"))).toEqual(["true", null, "false"]);
    fireEvent.click(drawn[2]!);
    expect(pressed).toHaveBeenCalledWith("2");
  });

  it("shows the empty text instead of a table with no rows", () => {
    render(<Table columns={columns} rowKey={(r) => r.id} rows={[]} empty="No historical data yet." />);
    expect(screen.queryByRole("table")).toBeNull();
    expect(screen.getByText("No historical data yet.").className).toBe("druvo-empty");
  });
});

describe("states", () => {
  it.each([
    ["Loading with its default text", <Loading />, "status", "Loading…"],
    ["Loading with the page's text", <Loading label="Loading reports..." />, "status", "Loading reports..."],
    ["a failed load", <ErrorState message="The vault is locked" />, "alert", "The vault is locked"],
    ["a success line", <StatusLine message={{ type: "success", text: "Saved" }} onClose={() => undefined} />, "status", "Saved×"],
    ["an error line", <StatusLine message={{ type: "error", text: "Failed" }} onClose={() => undefined} />, "alert", "Failed×"],
  ])("%s is announced as %s", (_title, element, role, text) => {
    render(element);
    expect(screen.getByRole(role).textContent).toBe(text);
  });

  it("the retry of a failed load and the dismissal of a status line reach the caller", async () => {
    const retry = vi.fn();
    const close = vi.fn();
    render(
      <>
        <ErrorState message="Failed" onRetry={retry} />
        <StatusLine message={{ type: "error", text: "Failed" }} onClose={close} />
      </>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    await userEvent.click(screen.getByRole("button", { name: "Dismiss message" }));
    expect(retry).toHaveBeenCalledTimes(1);
    expect(close).toHaveBeenCalledTimes(1);
  });
});

// The hooks a page restyles a control by: its own class beside the kit's, and a size.
describe("a page's class and size on the controls", () => {
  it.each([
    ["a small button", () => <Button size="small">Go</Button>, () => screen.getByRole("button", { name: "Go" }), "druvo-btn", { "data-size": "small" }],
    ["a plain button has no size", () => <Button>Go</Button>, () => screen.getByRole("button", { name: "Go" }), "druvo-btn", { "data-size": null }],
    [
      "a small switch with its page's class",
      () => <Switch size="small" className="au-switch" checked={false} onChange={() => undefined} label="On" />,
      () => screen.getByRole("switch", { name: "On" }),
      "druvo-switch au-switch",
      { "data-size": "small" },
    ],
    [
      "a plain switch",
      () => <Switch checked onChange={() => undefined} label="On" />,
      () => screen.getByRole("switch", { name: "On" }),
      "druvo-switch",
      { "data-size": null },
    ],
  ])("%s", (_title, draw, find, classes, attributes) => {
    render(draw());
    const el = find();
    expect(el.className).toBe(classes);
    for (const [name, value] of Object.entries(attributes)) expect(el.getAttribute(name)).toBe(value);
  });

  it("puts the label's class on the label beside the kit's, and leaves it off without one", () => {
    render(
      <>
        <TextField label="Name" labelClassName="my-label" fieldClassName="my-field" />
        <Select label="Runs on" options={[{ value: "a", label: "A" }]} />
      </>,
    );
    expect(screen.getByText("Name").className).toBe("druvo-field-label my-label");
    expect(screen.getByText("Name").parentElement!.className).toBe("druvo-field my-field");
    expect(screen.getByText("Runs on").className).toBe("druvo-field-label");
  });

  it("puts the backdrop's class on the overlay around the dialog", () => {
    render(
      <Dialog title="Pick" onClose={() => undefined} className="my-dialog" backdropClassName="my-backdrop">
        <p>Body</p>
      </Dialog>,
    );
    const dialog = screen.getByRole("dialog", { name: "Pick" });
    expect(dialog.className).toBe("druvo-dialog my-dialog");
    expect(dialog.parentElement!.className).toBe("druvo-overlay my-backdrop");
  });

  it("puts the empty text's class on the empty state of a table without rows", () => {
    const columns: TableColumn<{ id: string }>[] = [{ key: "id", header: "Id", cell: (r) => r.id }];
    render(<Table columns={columns} rows={[]} rowKey={(r) => r.id} empty="Nothing here." emptyClassName="my-empty" />);
    expect(screen.getByText("Nothing here.").className).toBe("druvo-empty my-empty");
  });
});
