// @vitest-environment node
import { describe, expect, it } from "vitest";
import { getFunctionName, makeFunctionReference } from "convex/server";
import { api } from "../../src/frame/backend/api";
import { action, mutation, query, referenceKind, type Kind } from "../../src/frame/backend/api/reference";
import { functions } from "../src/functions";
import { defineModule, mutation as devMutation, query as devQuery } from "../src/functions/registry";
import { functionTable } from "../src/functions/table";

// Every reference the user interface holds must be answered by the dev back
// end under the same wire name and as the same kind of function.

interface Found {
  path: string;
  name: string;
  kind: Kind | undefined;
}

/** The references of a tree of modules, with where each sits in the tree. */
function references(tree: object, at = "api"): Found[] {
  return Object.entries(tree).flatMap(([key, value]): Found[] => {
    if (value === null || typeof value !== "object") return [];
    const path = `${at}.${key}`;
    const kind = referenceKind(value);
    if (kind !== undefined) return [{ path, name: getFunctionName(value as never), kind }];
    // A reference made without the helpers has no fields of its own.
    if (Object.keys(value).length === 0) return [{ path, name: getFunctionName(value as never), kind: undefined }];
    return references(value, path);
  });
}

function contractFaults(tree: object, table: ReadonlyMap<string, { kind: Kind }>): string[] {
  return references(tree).flatMap(({ path, name, kind }) => {
    if (kind === undefined) return [`${path}: "${name}" is not made with query, mutation or action`];
    const fn = table.get(name);
    if (!fn) return [`${path}: no function "${name}" in the dev back end`];
    if (fn.kind !== kind) return [`${path}: "${name}" is declared as ${kind} but answered as ${fn.kind} by the dev back end`];
    return [];
  });
}

describe("the back-end references and the dev back end", () => {
  it("every reference has a function of its wire name and kind", () => {
    expect(references(api)).toContainEqual({ path: "api.users.me", name: "users:me", kind: "query" });
    expect(contractFaults(api, functions)).toEqual([]);
  });

  it("names a reference without a function, and one of the wrong kind", () => {
    const made = {
      tasks: { list: query("tasks:list"), archive: mutation("tasks:archive") },
      actions: { agentChat: { respond: action("actions/agentChat:respond") } },
      settings: { save: mutation("settings:save"), bare: makeFunctionReference<"query">("settings:bare") },
    };
    const table = functionTable([defineModule("tasks", { list: devQuery(() => []) }), defineModule("actions/agentChat", { respond: devMutation(() => null) })]);
    expect(contractFaults(made, table)).toEqual([
      'api.tasks.archive: no function "tasks:archive" in the dev back end',
      'api.actions.agentChat.respond: "actions/agentChat:respond" is declared as action but answered as mutation by the dev back end',
      'api.settings.save: no function "settings:save" in the dev back end',
      'api.settings.bare: "settings:bare" is not made with query, mutation or action',
    ]);
  });
});
