import { describe, expect, it } from "vitest";
import type { Device } from "../../../frame/backend";
import { chartData, metricItems, paneAccent } from "../../../frame/page";
import {
  actionCardLook,
  answerMessage,
  autoRunOn,
  conversationTitle,
  newestBriefId,
  readThread,
  runOnOptions,
  settledFromAnswer,
  settledFromError,
  sourceHref,
  sourceLabel,
  threadAge,
  type ChatMessage,
} from "./model";
import { paneOpenFrom } from "./paneStorage";

const q = (content: string): ChatMessage => ({ role: "user", content });
const a = (content: string, action?: ChatMessage["action"]): ChatMessage => ({ role: "assistant", content, ...(action ? { action } : {}) });

describe("source chips", () => {
  it.each([
    ["a known service", { type: "connector", connectorSource: "gdrive" }, "Google Drive"],
    ["an unknown service, as it is", { type: "connector", connectorSource: "dropbox" }, "dropbox"],
    ["a knowledge item", { type: "doc" }, "Knowledge"],
    ["a synced item without a service", { type: "connector" }, "Synced"],
    ["an unknown type, as it is", { type: "decision" }, "decision"],
    ["a key that is an object's own property name", { type: "constructor" }, "constructor"],
  ])("label of %s", (_title, source, label) => {
    expect(sourceLabel(source)).toBe(label);
  });

  it.each([
    ["a web address", "https://drive.google.com/file/d/1", "https://drive.google.com/file/d/1"],
    ["a vault note", "obsidian://open?vault=N&file=A", "obsidian://open?vault=N&file=A"],
    ["a script", "javascript:alert(1)", undefined],
    ["inline data", "data:text/html,<b>x</b>", undefined],
    ["a relative path", "/etc/passwd", undefined],
    ["none", undefined, undefined],
  ])("link of %s", (_title, sourceUrl, href) => {
    expect(sourceHref({ sourceUrl })).toBe(href);
  });
});

describe("a settled request", () => {
  it("drops sources without a title and keeps the action", () => {
    const settled = settledFromAnswer({
      answer: "**Yes**",
      sources: [{ title: "Refunds", type: "doc" }, { title: "", type: "connector", connectorSource: "gmail" }, { type: "doc" }],
      action: { type: "create_brief", result: "Created", frameId: "fr1" },
    });
    expect(answerMessage(settled)).toEqual({
      role: "assistant",
      content: "**Yes**",
      sources: [{ title: "Refunds", type: "doc" }],
      action: { type: "create_brief", result: "Created", frameId: "fr1" },
    });
    expect(settledFromAnswer({ answer: "plain" })).toEqual({ answer: "plain", sources: [] });
  });

  it.each([
    [
      "the service's words",
      new Error("[CONVEX A(actions/ragChat:ask)] Uncaught Error: Quota reached\n  Called by client"),
      "Something went wrong: Quota reached",
    ],
    ["nothing said", new Error(""), "Something went wrong: Unknown error"],
  ])("a failure shows %s", (_title, error, text) => {
    expect(answerMessage(settledFromError(error)).content).toBe(text);
  });
});

describe("the conversation title", () => {
  const sixtyOne = "x".repeat(61);
  it.each([
    ["no question", [a("hello")], "New conversation"],
    ["an empty first question", [q(""), a("?")], "New conversation"],
    ["the first question, not later ones", [q("Refunds?"), a("30 days"), q("And shipping?")], "Refunds?"],
    ["61 characters", [q(sixtyOne)], "x".repeat(60)],
    ["an emoji at the cut, kept whole", [q(`${"y".repeat(59)}😀 and more`)], `${"y".repeat(59)}😀`],
  ])("of %s", (_title, messages, title) => {
    expect(conversationTitle(messages)).toBe(title);
  });
});

describe("thread list ages", () => {
  const now = 10 * 24 * 3_600_000;
  it.each([
    ["59 seconds", 59_000, "just now"],
    ["5 minutes", 5 * 60_000, "5m ago"],
    ["3 hours", 3 * 3_600_000, "3h ago"],
    ["2 days", 2 * 24 * 3_600_000, "2d ago"],
    ["a time ahead", -60_000, "just now"],
  ])("%s ago", (_title, ago, text) => {
    expect(threadAge(now - ago, now)).toBe(text);
  });
});

describe("Run on", () => {
  const d = (clientId: string, f: Partial<Device> = {}): Device => ({ clientId, label: clientId, ...f });
  it.each([
    ["free", d("a", { free: true, busy: true, connected: true }), "a · free"],
    ["busy", d("a", { busy: true, connected: true }), "a · busy"],
    ["live", d("a", { connected: true }), "a · live"],
    ["offline", d("a"), "a · offline"],
    ["preferred", d("a", { connected: true, isPreferred: true }), "a · live ★"],
  ])("labels a %s computer", (_title, device, label) => {
    expect(runOnOptions([device]).map((o) => o.label)).toEqual(["Anywhere (preferred / free)", label, "Cloud Sandbox"]);
  });

  it("offers anywhere and the cloud before the computers load", () => {
    expect(runOnOptions(undefined)).toEqual([
      { value: "any", label: "Anywhere (preferred / free)" },
      { value: "cloud", label: "Cloud Sandbox" },
    ]);
  });

  it.each([
    ["a live preferred computer first", [d("x", { connected: true }), d("p", { connected: true, isPreferred: true })], "any", "p"],
    ["a paused preferred one passed over", [d("p", { connected: true, paused: true, isPreferred: true }), d("x", { connected: true })], "any", "x"],
    ["none live: as it was", [d("p", { isPreferred: true })], "cloud", "cloud"],
    ["no list yet: as it was", undefined, "any", "any"],
  ])("follows %s", (_title, devices, current, value) => {
    expect(autoRunOn(devices, current)).toBe(value);
  });
});

describe("action cards", () => {
  it.each([
    ["create_brief", { tone: "violet", icon: "grid", link: { label: "→ View in Briefs", tab: "briefs" } }],
    ["create_task", { tone: "green", icon: "check" }],
    ["schedule_automation", { tone: "amber", icon: "clock", link: { label: "→ View in Automations", tab: "automations" } }],
    ["send_email", { tone: "blue", icon: "bolt" }],
  ])("%s", (type, look) => {
    expect(actionCardLook(type)).toEqual(look);
  });
});

describe("the brief to announce", () => {
  const brief = (frameId?: string) => ({ type: "create_brief", result: "Created", ...(frameId ? { frameId } : {}) });
  it.each([
    ["none", [q("hi"), a("hello")], undefined],
    ["the newest of two", [a("one", brief("f1")), q("again"), a("two", brief("f2"))], "f2"],
    ["a newer answer without a brief leaves the older", [a("one", brief("f1")), a("task", { type: "create_task", result: "ok" })], "f1"],
    ["a brief action without an id", [a("one", brief())], undefined],
  ])("%s", (_title, messages, frameId) => {
    expect(newestBriefId(messages)).toBe(frameId);
  });
});

describe("the mirrored thread read back", () => {
  it.each([
    ["absent", null, []],
    ["not JSON", "{oops", []],
    ["not a list", '{"role":"user"}', []],
    [
      "foreign entries left out",
      JSON.stringify([{ role: "user", content: "q" }, { role: "system", content: "x" }, 5, { role: "assistant", content: 7 }]),
      [q("q")],
    ],
    [
      "an answer with its sources and action",
      JSON.stringify([
        { role: "assistant", content: "a", sources: [{ title: "T", type: "doc" }, { title: "" }], action: { type: "create_task", result: "r" } },
      ]),
      [{ role: "assistant", content: "a", sources: [{ title: "T", type: "doc" }], action: { type: "create_task", result: "r" } }],
    ],
  ])("%s", (_title, raw, thread) => {
    expect(readThread(raw)).toEqual(thread);
  });
});

describe("the artifact pane", () => {
  it.each([
    ["a presentation without accentColor", { type: "presentation" }, "#f43f5e"],
    ["its own accentColor", { type: "presentation", accentColor: "#10b981" }, "#10b981"],
    ["an accentColor that is no six-digit hex", { type: "memo", accentColor: "red;background:url(x)" }, "#f59e0b"],
    ["an unknown type", { type: "poster" }, "#6366f1"],
    ["no type", {}, "#6366f1"],
  ])("accent of %s", (_title, frame, accent) => {
    expect(paneAccent(frame)).toBe(accent);
  });

  it.each([
    ["content that is no JSON", "Revenue up", 0],
    ["a list, one card per element", '[{"label":"a","value":"1"},{"label":"b"},3]', 3],
    ["a single object without a value", '{"label":"MRR"}', 1],
    ["a number", "42", 1],
  ])("metric cards of %s", (_title, content, cards) => {
    expect(metricItems(content)).toHaveLength(cards);
  });

  it.each([
    ["a value of 0: an empty bar", { labels: ["a", "b"], values: [0, 4] }, [0, 100]],
    ["values below 1 scale against 1", { labels: ["a", "b"], values: [0.5, 0.25] }, [50, 25]],
    ["no labels: no rows", { values: [3] }, []],
  ])("chart with %s", (_title, chart, widths) => {
    expect(chartData(JSON.stringify(chart), "#6366f1").rows.map((r) => r.widthPercent)).toEqual(widths);
  });

  it.each([
    ["1", "1", true],
    ["0", "0", false],
    ["another value", "yes", false],
    ["absent (or unreadable)", null, true],
  ])("open state stored as %s", (_title, stored, open) => {
    expect(paneOpenFrom(stored)).toBe(open);
  });
});
