// @vitest-environment node
import { describe, expect, it } from "vitest";
import { boolean, fields, id, list, number, object, oneOf, optional, text } from "../src/functions/args";
import { defineModule, query, roleRefusal, type Role } from "../src/functions/registry";
import { functionTable } from "../src/functions/table";
import { Store } from "../src/store";
import { ArgumentValidationError } from "../src/wire";

describe("arguments", () => {
  const db = new Store();
  const taskId = db.insert("tasks", { title: "t" });
  const agentId = db.insert("agents", { name: "a" });
  const shape = {
    title: text,
    count: optional(number),
    done: optional(boolean),
    taskId: optional(id("tasks")),
    tags: optional(list(text)),
    mode: optional(oneOf("plan", "run")),
    config: optional(object({ depth: number })),
  };

  it("keeps the declared fields that were given, and nothing else", () => {
    expect(fields(shape, { title: "x", count: 2, taskId, tags: ["a"], mode: "run", config: { depth: 1 }, done: undefined }, "", db)).toEqual({
      title: "x",
      count: 2,
      taskId,
      tags: ["a"],
      mode: "run",
      config: { depth: 1 },
    });
  });

  it.each([
    [
      "a missing field",
      {},
      "ArgumentValidationError: Object is missing the required field `title`. Consider wrapping the field validator in `v.optional(...)` if this is expected.",
    ],
    ["an extra field", { title: "x", colour: "red" }, "ArgumentValidationError: Object contains extra field `colour` that is not in the validator."],
    ["a number for text", { title: 3 }, "ArgumentValidationError: Value does not match validator.\nPath: .title\nValue: 3\nValidator: v.string()"],
    ["an id of another table", { title: "x", taskId: agentId }, `Path: .taskId\nValue: "${agentId}"\nValidator: v.id("tasks")`],
    ["a made-up id", { title: "x", taskId: "ta0000" }, 'Validator: v.id("tasks")'],
    ["a wrong list item", { title: "x", tags: ["a", 1] }, "Path: .tags[1]\nValue: 1\nValidator: v.string()"],
    ["an unknown choice", { title: "x", mode: "go" }, 'Validator: v.union(v.literal("plan"), v.literal("run"))'],
    ["a nested missing field", { title: "x", config: {} }, "Object is missing the required field `depth`"],
    ["NaN for a number", { title: "x", count: Number.NaN }, "Validator: v.number()"],
  ])("refuses %s", (_case, args, message) => {
    let thrown: unknown;
    try {
      fields(shape, args, "", db);
    } catch (e) {
      thrown = e;
    }
    expect(thrown).toBeInstanceOf(ArgumentValidationError);
    expect((thrown as Error).message).toContain(message);
  });
});

describe("roles", () => {
  const people = {
    owner: { role: "owner", isSuperAdmin: false },
    admin: { role: "admin", isSuperAdmin: false },
    member: { role: "member", isSuperAdmin: false },
    viewer: { role: "viewer", isSuperAdmin: false },
    "member with the super-admin flag": { role: "member", isSuperAdmin: true },
    'owner whose flag is "true"': { role: "owner", isSuperAdmin: "true" },
  };
  const admin = "Not authorized: owner or admin role required";
  const owner = "Not authorized: owner role required";
  const superAdmin = "Not authorized: super admin access required";
  it.each<[keyof typeof people, Role, string | null]>([
    ["owner", "admin", null],
    ["admin", "admin", null],
    ["member", "admin", admin],
    ["viewer", "admin", admin],
    ["owner", "owner", null],
    ["admin", "owner", owner],
    ["member with the super-admin flag", "superAdmin", null],
    ["owner", "superAdmin", superAdmin],
    ['owner whose flag is "true"', "superAdmin", superAdmin],
  ])("%s calling a %s function: %s", (who, role, refusal) => {
    expect(roleRefusal(people[who], role)).toBe(refusal);
  });
});

describe("the function table", () => {
  const one = query(() => 1);

  it("names every function module:function", () => {
    const table = functionTable([defineModule("tasks", { list: one }), defineModule("actions/agentChat", { respond: one })]);
    expect([...table.keys()]).toEqual(["tasks:list", "actions/agentChat:respond"]);
  });

  it("refuses two modules of one wire name, even when their functions differ", () => {
    expect(() => functionTable([defineModule("settings", { getA: one }), defineModule("settings", { getA: one })])).toThrow(
      'The module "settings" is defined twice',
    );
    expect(() => functionTable([defineModule("settings", { getA: one }), defineModule("settings", { getB: one })])).toThrow(
      'The module "settings" is defined twice',
    );
  });
});
