import { describe, expect, it } from "vitest";
import type { Agent, Device, Project, RosterMember, Task, TaskDocument } from "../../../frame/backend";
import {
  agentHue,
  createRoomArgs,
  headcount,
  headerChoices,
  initial,
  isWorkroomTask,
  keptSelection,
  NO_FOLDER,
  resolveRoomFolder,
  roomAddress,
  roomAgents,
  roomArtifacts,
  roomContext,
  roomIdFromLocation,
  roomList,
  rosterState,
  runOnToast,
  subtaskProgress,
  templateLaunchArgs,
} from "./model";

const at = (pathname: string, search = "", hash = "") => ({ pathname, search, hash });

describe("roomIdFromLocation", () => {
  it.each([
    ["the query key room", at("/workrooms", "?room=r1"), "r1"],
    ["the query wins over the hash", at("/workrooms", "?room=r1", "#workrooms/r2"), "r1"],
    ["a hash of workrooms/<id>", at("/", "", "#workrooms/r2"), "r2"],
    ["a hash with empty segments", at("/", "", "#/workrooms//r2/"), "r2"],
    ["room after a ? in the hash", at("/", "", "#workrooms?room=r3"), "r3"],
    ["another tab's hash with a room key", at("/", "", "#dashboard?room=r4"), "r4"],
    ["the path form the shell shows a hash route as", at("/workrooms/r5"), "r5"],
    ["a hash of workrooms alone", at("/", "", "#workrooms"), null],
    ["nothing", at("/workrooms"), null],
    ["a broken escape", at("/", "", "#workrooms/%E0%A4%A"), null],
  ])("%s", (_title, address, expected) => {
    expect(roomIdFromLocation(address)).toBe(expected);
  });
});

describe("roomAddress", () => {
  it.each([
    ["another tab's path becomes /workrooms and loses its hash", at("/dashboard", "?x=1", "#dashboard"), "/workrooms?x=1&room=r1"],
    ["the workrooms path keeps its query and sets room", at("/workrooms", "?room=old"), "/workrooms?room=r1"],
    ["a workrooms hash is kept", at("/", "", "#workrooms/old"), "/?room=r1#workrooms/old"],
  ])("%s", (_title, address, expected) => {
    expect(roomAddress(address, "r1")).toBe(expected);
  });
});

describe("rooms", () => {
  it.each<[string, Partial<Task>, boolean]>([
    ["a top-level mission", { taskType: "mission" }, true],
    ["a team-template child", { tags: ["team-template"], parentTaskId: "p" }, false],
    ["a top-level team-template launch", { tags: ["team-template"] }, true],
    ["a top-level feature with one subtask", { taskType: "feature", subtasks: [{ id: "s", title: "x", status: "todo" }] }, true],
    ["a plain feature", { taskType: "feature", subtasks: [] }, false],
  ])("isWorkroomTask: %s", (_title, task, expected) => {
    expect(isWorkroomTask(task)).toBe(expected);
  });

  it("lists rooms newest first by update, creation, then none", () => {
    const tasks: Task[] = [
      { _id: "old", taskType: "mission", createdAt: 5 },
      { _id: "none", taskType: "mission" },
      { _id: "new", taskType: "mission", createdAt: 1, updatedAt: 9 },
      { _id: "plain", taskType: "feature", updatedAt: 99 },
    ];
    expect(roomList(tasks).map((r) => r._id)).toEqual(["new", "old", "none"]);
  });

  it.each([
    ["a link's id holds while the list is empty", [], "r9", "r9"],
    ["a listed selection stays", ["a", "b"], "b", "b"],
    ["an unknown id falls back to the newest", ["a", "b"], "r9", "a"],
    ["no selection takes the newest", ["a"], null, "a"],
  ])("keptSelection: %s", (_title, ids, selected, expected) => {
    expect(
      keptSelection(
        ids.map((_id) => ({ _id })),
        selected,
      ),
    ).toBe(expected);
  });

  it.each([
    ["three with one completed", [{ status: "completed" }, { status: "done" }, { status: "todo" }], "1/3 subtasks"],
    ["an empty checklist", [], "0/0 subtasks"],
    ["none", undefined, null],
  ])("subtaskProgress: %s", (_title, subtasks, expected) => {
    expect(subtaskProgress(subtasks?.map((s, i) => ({ id: String(i), title: "x", ...s })))).toBe(expected);
  });
});

describe("resolveRoomFolder", () => {
  const laptop = { clientId: "laptop", label: "Olivia's laptop", localPath: "/home/o/shop" };
  const box = { clientId: "box", localPath: "/srv/shop" };
  const project = (fields: Partial<Project>): Project => ({ _id: "p", name: "Shop", slug: "shop", ...fields });
  it.each<[string, Project | undefined, string | undefined, string | null, string | null]>([
    ["(a) the pinned computer's folder with its label", project({ devicePaths: [laptop, box] }), "laptop", "box", "/home/o/shop · Olivia's laptop"],
    ["(a) labelled with the client id when unlabelled", project({ devicePaths: [laptop, box] }), "box", null, "/srv/shop · box"],
    ["(b) this computer's folder for an unpinned room", project({ devicePaths: [laptop, box] }), "any", "box", "/srv/shop · this Mac"],
    ["(b) also when the pinned computer has none", project({ devicePaths: [{ ...laptop, localPath: " " }, box] }), "laptop", "box", "/srv/shop · this Mac"],
    ["(c) the only folder when this computer is unknown", project({ devicePaths: [laptop] }), "cloud", null, "/home/o/shop · Olivia's laptop"],
    ["(d) the primary folder", project({ devicePaths: [laptop, box], localPath: "/opt/shop" }), undefined, null, "/opt/shop · primary"],
    ["(e) no paths and a primary of '.'", project({ devicePaths: [], localPath: "." }), "laptop", "laptop", null],
    ["no project", undefined, "laptop", "laptop", null],
  ])("%s", (_title, p, target, here, expected) => {
    const folder = resolveRoomFolder(p, target, here);
    expect(folder ? `${folder.path} · ${folder.label}` : null).toBe(expected);
  });

  it("has the text for a linked project without a folder", () => {
    expect(NO_FOLDER).toBe("No folder on Run-on device — set in Projects");
  });
});

describe("agents", () => {
  const agent = (i: number, fields: Partial<Agent> = {}): Agent => ({ _id: `a${i}`, agentId: `agent${i}`, name: `Agent ${i}`, ...fields });
  it.each<[string, Agent[], Partial<Task>, Partial<Task>[], string[]]>([
    [
      "nine active, none assigned: the first eight",
      Array.from({ length: 9 }, (_, i) => agent(i)),
      {},
      [],
      ["agent0", "agent1", "agent2", "agent3", "agent4", "agent5", "agent6", "agent7"],
    ],
    [
      "eight active, none assigned: all eight",
      Array.from({ length: 8 }, (_, i) => agent(i)),
      {},
      [],
      ["agent0", "agent1", "agent2", "agent3", "agent4", "agent5", "agent6", "agent7"],
    ],
    ["inactive agents are left out of the fallback", [agent(0, { isActive: false }), agent(1)], {}, [], ["agent1"]],
    [
      "assigned to the room and a lane, by agent id or document id",
      [agent(0), agent(1), agent(2)],
      { assignedTo: "agent2" },
      [{ assignedTo: "a0" }],
      ["agent0", "agent2"],
    ],
  ])("roomAgents: %s", (_title, agents, room, lanes, expected) => {
    expect(roomAgents(room, lanes, agents).map((a) => a.agentId)).toEqual(expected);
  });

  it.each([
    ["empty", "", 0],
    ["one character", "a", (97 * 17) % 360],
    ["two characters", "ab", (((97 * 17) % 360) + 98 * 17) % 360],
    ["an agent id", "kavi", 59], // 19, 228, 74, 59
  ])("agentHue: %s", (_title, text, hue) => {
    expect(agentHue(text)).toBe(hue);
  });

  it.each([
    [" olivia ", "O"],
    ["", "?"],
    [undefined, "?"],
  ])("initial of %j is %s", (name, expected) => {
    expect(initial(name)).toBe(expected);
  });
});

describe("the chat's room context", () => {
  const devices: Device[] = [{ clientId: "laptop", label: "Olivia's laptop" }];
  const project: Project = { _id: "p", name: "Shop", slug: "shop" };
  const agents: Agent[] = [{ _id: "a", agentId: "kavi" }];
  it.each<[string, Partial<Task>, Project | undefined, string]>([
    [
      "a pinned room with goal, project and folder",
      { workroomGoal: "Ship", targetDeviceId: "laptop" },
      project,
      `{"agentIds":["kavi"],"goal":"Ship","projectName":"Shop","projectPath":"/x","targetDeviceLabel":"Olivia's laptop"}`,
    ],
    ["the cloud", { targetDeviceId: "cloud" }, undefined, `{"agentIds":["kavi"],"targetDeviceLabel":"Cloud"}`],
    ["an unknown computer as its raw id", { targetDeviceId: "gone" }, undefined, `{"agentIds":["kavi"],"targetDeviceLabel":"gone"}`],
    ["not pinned, or pinned to any", { targetDeviceId: "any", workroomGoal: "" }, undefined, `{"agentIds":["kavi"],"targetDeviceLabel":"Anywhere"}`],
  ])("%s", (_title, room, p, expected) => {
    expect(JSON.stringify(roomContext(room, p, p ? { path: "/x", label: "l" } : null, devices, agents))).toBe(expected);
  });
});

describe("what the actions send", () => {
  it.each([
    ["anywhere sends no computer", "any", { targetDeviceId: undefined }],
    ["the cloud sandbox", "cloud", { targetDeviceId: "cloud" }],
    ["a computer", "laptop", { targetDeviceId: "laptop" }],
  ])("a new room: %s", (_title, choice, expected) => {
    const args = createRoomArgs("  Plan the launch ", choice);
    expect(args).toMatchObject({ title: "Plan the launch", description: "Plan the launch", priority: "medium", createdBy: "human", taskType: "mission" });
    expect(args?.targetDeviceId).toBe(expected.targetDeviceId);
  });

  it("a new room's title is cut to 200 characters and a blank one sends nothing", () => {
    expect(createRoomArgs("x".repeat(250), "any")).toMatchObject({ title: "x".repeat(200), description: "x".repeat(250) });
    expect(createRoomArgs("   ", "any")).toBeNull();
  });

  const room = { title: "Room A", description: "Desc", targetDeviceId: "laptop" };
  it.each<[string, string, typeof room | undefined, string, object]>([
    ["the typed title", " Squad ", room, "any", { templateId: "t", title: "Squad", description: "Desc", targetDeviceId: "laptop" }],
    ["an empty field takes the room's title", "", room, "cloud", { templateId: "t", title: "Room A", description: "Desc", targetDeviceId: "cloud" }],
    [
      "no room title: New team mission",
      "",
      { title: "", description: "", targetDeviceId: "" },
      "any",
      { templateId: "t", title: "New team mission", description: "New team mission" },
    ],
    ["no room at all", "", undefined, "box", { templateId: "t", title: "New team mission", description: "New team mission", targetDeviceId: "box" }],
  ])("a template launch: %s", (_title, field, r, choice, expected) => {
    expect(templateLaunchArgs({ id: "t" }, field, r, choice)).toEqual(expected);
  });

  it.each([
    ["any", "Room runs on any free computer"],
    ["cloud", "Room pinned to Cloud"],
    ["laptop", "Room pinned to laptop"],
  ])("Run-on %s says %s", (choice, text) => {
    expect(runOnToast(choice)).toBe(text);
  });

  it("the header lists each computer's state, the preferred one starred, and an unknown pin as its raw id", () => {
    const devices: Device[] = [
      { clientId: "a", label: "A", free: true, connected: true, isPreferred: true },
      { clientId: "b", label: "B", busy: true, connected: true },
      { clientId: "c", connected: true },
      { clientId: "d", label: "D" },
    ];
    expect(headerChoices(devices, "gone").map((c) => c.label)).toEqual([
      "Anywhere (auto)",
      "A · free ★",
      "B · busy",
      "c · live",
      "D · offline",
      "gone",
      "Cloud Sandbox",
    ]);
    expect(headerChoices(devices, "cloud")).toHaveLength(6);
  });
});

describe("people, lanes and artifacts", () => {
  it.each<[string, Partial<RosterMember>, string]>([
    ["in this room", { inRoomTaskId: "r", present: true, role: "admin" }, "green here"],
    ["in another room", { inRoomTaskId: "x", present: true, role: "admin" }, "amber other room"],
    ["not in a room", { present: false, role: "member" }, "grey member"],
  ])("roster: %s", (_title, member, expected) => {
    const { tone, word } = rosterState({ userId: "u", ...member }, "r");
    expect(`${tone} ${word}`).toBe(expected);
  });

  it.each([
    [1, 1, "1 human · 1 agent"],
    [2, 0, "2 humans · 0 agents"],
  ])("headcount %i and %i", (h, a, text) => {
    expect(headcount(h, a)).toBe(text);
  });

  it("artifacts: the room's documents, then its lanes' not yet listed, at most 20", () => {
    const doc = (id: string, taskId: string): TaskDocument => ({ _id: id, taskId });
    const own = [doc("d1", "room")];
    const all = [doc("d1", "room"), doc("d2", "lane"), doc("d3", "elsewhere"), ...Array.from({ length: 25 }, (_, i) => doc(`x${i}`, "lane"))];
    const shown = roomArtifacts(own, all, new Set(["lane"]));
    expect(shown.slice(0, 3).map((d) => d._id)).toEqual(["d1", "d2", "x0"]);
    expect(shown).toHaveLength(20);
  });
});
