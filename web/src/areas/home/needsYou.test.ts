import { describe, expect, it } from "vitest";
import type { Approval, Device, Task } from "../../frame/backend";
import { buildNeedsYouItems } from "./needsYou";

describe("buildNeedsYouItems", () => {
  const approvals = (n: number): Approval[] => Array.from({ length: n }, (_, i) => ({ _id: `a${i}`, title: `Approval ${i}`, priority: "high", type: "plan" }));
  const questions: Task[] = [
    { _id: "t1", title: "Fix login", hasPendingQuestion: true },
    { _id: "t2", hasPendingQuestion: true },
    { _id: "t3", title: "no question" },
  ];
  const offlinePreferred: Device[] = [
    { clientId: "c-other", label: "Other", connected: true },
    { clientId: "c-pref", label: "Studio", isPreferred: true, connected: false },
  ];

  it("15 approvals and 2 offline devices give 12 items, approvals only", () => {
    const items = buildNeedsYouItems(
      approvals(15),
      [],
      [
        { clientId: "c1", connected: false },
        { clientId: "c2", connected: false },
      ],
    );
    expect(items).toHaveLength(12);
    expect(items.map((i) => i.id)).toEqual(approvals(12).map((a) => a._id));
    expect(items.every((i) => i.kind === "approval" && i.href === "approvals")).toBe(true);
  });

  it("orders approvals, then questions, then the device item", () => {
    const items = buildNeedsYouItems(
      [
        { _id: "a1", type: "deploy" },
        { _id: "a2", title: "Ship it", priority: "urgent" },
      ],
      questions,
      offlinePreferred,
    );
    expect(items).toEqual([
      { kind: "approval", id: "a1", title: "Approval needed", subtitle: "deploy", href: "approvals" },
      { kind: "approval", id: "a2", title: "Ship it", subtitle: "urgent priority", href: "approvals" },
      { kind: "question", id: "t1", title: "Fix login", subtitle: "Agent is waiting for your answer", href: "dashboard" },
      { kind: "question", id: "t2", title: "Agent question", subtitle: "Agent is waiting for your answer", href: "dashboard" },
      {
        kind: "device_offline",
        id: "c-pref",
        title: "Studio is offline",
        subtitle: "Unattended tasks will wait until this machine is back",
        href: "devices",
      },
    ]);
  });

  it("keeps an empty approval title and priority as sent", () => {
    const [item] = buildNeedsYouItems([{ _id: "a1", title: "", priority: "", type: "plan" }], [], []);
    expect(item.title).toBe("");
    expect(item.subtitle).toBe(" priority");
  });

  it.each([
    { name: "preferred offline, others online", devices: offlinePreferred, ids: ["c-pref"] },
    {
      name: "preferred without label or client id",
      devices: [{ id: "d9", isPreferred: true, connected: false }],
      ids: ["d9"],
      title: "Preferred Mac is offline",
    },
    {
      name: "preferred with nothing",
      devices: [{ isPreferred: true, connected: false }],
      ids: ["preferred"],
      title: "Preferred Mac is offline",
    },
    { name: "all offline, none preferred", devices: [{ clientId: "a" }, { clientId: "b", connected: false }], ids: ["all-offline"], title: "No Mac online" },
    { name: "preferred online, others offline", devices: [{ clientId: "p", isPreferred: true, connected: true }, { clientId: "o" }], ids: [] },
    { name: "no devices", devices: [], ids: [] },
    { name: "a non-list answer", devices: { nope: true }, ids: [] },
  ])("$name", ({ devices, ids, title }) => {
    const items = buildNeedsYouItems([], [], devices);
    expect(items.map((i) => i.id)).toEqual(ids);
    if (title) expect(items[0].title).toBe(title);
  });
});
