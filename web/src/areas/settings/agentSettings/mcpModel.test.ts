import { describe, expect, it } from "vitest";
import type { McpCatalogEntry, McpServerConfig } from "../../../frame/backend";
import { callSummary, catalogGroups, customServerArgs, fieldView, initialCustomServer, spacedArgs, transportLine } from "./mcpCatalogModel";
import {
  addPreset,
  argsFromText,
  argsText,
  maskedByName,
  mcpServerPresets,
  newLaunchLines,
  removeVariable,
  testMcpEntry,
  typedValue,
} from "../ai/mcpToolsModel";

const entry = (patch: Partial<McpServerConfig>): McpServerConfig => ({ id: "custom-1", name: "Mine", command: "npx", args: [], enabled: true, ...patch });

describe("agent tools entries", () => {
  it("args 'a, , b,' store two arguments, shown joined", () => {
    expect(argsFromText("a, , b,")).toEqual(["a", "b"]);
    expect(argsText(argsFromText("a, , b,"))).toBe("a, b");
  });

  it.each([
    ["a new custom entry", { name: "", command: "" }, false, "Name is required"],
    ["no command", { command: "" }, false, "Command is required"],
    ["a disabled entry", { enabled: false }, false, "Server is disabled"],
    ["an ftp url", { url: "ftp://x" }, false, "Invalid URL format (must start with http:// or https://)"],
    ["a command with a space", { command: "npx run" }, false, "Command contains invalid characters"],
    ["an empty argument", { args: ["a", ""] }, false, "Args contain empty values — remove trailing commas"],
    ["npx", {}, true, "Configuration looks valid (cannot fully test locally)"],
    ["an https url", { url: "https://mcp.example/x", command: "~/bin/srv.js" }, true, "Configuration looks valid (cannot fully test locally)"],
  ])("Test: %s", (_t, patch, success, message) => {
    expect(testMcpEntry(entry(patch))).toEqual({ success, message });
  });

  it.each([
    ["DEV_SSH_KEY", true],
    ["DEV_SSH_USER", false],
    ["db_password", true],
    ["CLIENT_SECRET", true],
  ])("%s masked: %s", (name, masked) => {
    expect(maskedByName(name)).toBe(masked);
  });

  it("adds a preset as a copy once; removing the last variable removes env", () => {
    const dbMigrate = mcpServerPresets[2]!;
    const once = addPreset([], dbMigrate);
    expect(addPreset(once, dbMigrate)).toBe(once);
    once[0]!.env!.DEV_SSH_USER = "root";
    expect(dbMigrate.env!.DEV_SSH_USER).toBe("deploy");
    expect(Object.keys(once[0]!.env!)).toHaveLength(8);
    expect(removeVariable(entry({ env: { A: "1" } }), "A")).not.toHaveProperty("env");
    expect(removeVariable(entry({ env: { A: "1", B: "" } }), "A").env).toEqual({ B: "" });
  });

  it.each([
    ["typed text replaces", "new", true, "new"],
    ["a stored field emptied again keeps the stored value", "", true, { masked: true }],
    ["a new field emptied is empty", "", false, ""],
  ])("%s", (_t, text, stored, value) => {
    expect(typedValue(text, stored)).toEqual(value);
  });

  it.each([
    ["a new enabled entry", [entry({ command: "uvx", args: ["wiki"] })], [], ["uvx wiki"]],
    ["a new disabled entry", [entry({ enabled: false })], [], []],
    ["unchanged", [entry({ args: ["a"] })], [entry({ args: ["a"] })], []],
    ["changed args", [entry({ args: ["a", "--all"] })], [entry({ args: ["a"] })], ["npx a --all"]],
    ["newly enabled", [entry({})], [entry({ enabled: false })], ["npx"]],
    ["only renamed", [entry({ name: "Other" })], [entry({})], []],
  ])("launch lines to confirm: %s", (_t, list, stored, lines) => {
    expect(newLaunchLines(list, stored)).toEqual(lines);
  });
});

const card = (patch: Partial<McpCatalogEntry>): McpCatalogEntry => ({
  id: "x",
  name: "X",
  description: "",
  tags: [],
  category: "dev",
  popularityRank: 1,
  iconEmoji: "",
  status: "stable",
  transport: "stdio",
  envVars: [],
  ...patch,
});

describe("MCP catalogue", () => {
  const catalog = [
    card({ id: "slack", name: "Slack", category: "comms" }),
    card({ id: "gh", name: "GitHub", category: "dev", popularityRank: 2 }),
    card({ id: "sentry", name: "Sentry", category: "dev", popularityRank: 1 }),
    card({ id: "pg", name: "Postgres", category: "data", tags: ["sql", "warehouse"] }),
    card({ id: "old", name: "Gopher", category: "retro" }),
  ];
  const shape = (search: string) => catalogGroups(catalog, search).map((g) => [g.heading, g.entries.map((e) => e.id)]);

  it.each([
    [
      "no search: known categories in order, by popularity; the unknown category hidden",
      "",
      [
        ["Dev", ["sentry", "gh"]],
        ["Data", ["pg"]],
        ["Comms", ["slack"]],
      ],
    ],
    ["a tag-only match is kept", "  SQL ", [["Data", ["pg"]]]],
    ["a match in the unknown category stays hidden", "gopher", []],
  ])("%s", (_t, search, groups) => {
    expect(shape(search)).toEqual(groups);
  });

  it.each([
    [
      "a stored secret",
      { key: "T", label: "T", sensitive: true },
      { masked: true as const },
      { masked: true, placeholder: "(stored — paste to replace)", preview: null },
    ],
    ["a sensitive item stored plain shows no preview", { key: "T", label: "T", sensitive: true }, "abc", { masked: true, placeholder: "", preview: null }],
    [
      "a plain value of 50 characters",
      { key: "O", label: "O", sensitive: false, placeholder: "your-org" },
      "x".repeat(50),
      { masked: false, placeholder: "your-org", preview: `stored: ${"x".repeat(40)}…` },
    ],
    ["nothing stored", { key: "O", label: "O", sensitive: false }, undefined, { masked: false, placeholder: "", preview: null }],
  ])("field of %s", (_t, variable, stored, view) => {
    expect(fieldView(variable, stored)).toEqual(view);
  });

  it("call line, transport line and custom server calls", () => {
    expect(callSummary({ _id: "c", catalogId: "x", enabled: true, callCount: 1 })).toEqual({ text: "1 call", lastError: false });
    expect(callSummary({ _id: "c", catalogId: "x", enabled: true, callCount: 0 })).toBeNull();
    expect(callSummary({ _id: "c", catalogId: "x", enabled: true, callCount: 3, lastStatus: "error" })?.lastError).toBe(true);
    expect(transportLine(card({ command: "npx", args: ["-y", "srv"] }))).toBe("Transport: stdio · npx -y srv");
    expect(transportLine(card({ transport: "streamable-http", managedUrl: "https://m/mcp" }))).toBe("Transport: streamable-http · https://m/mcp");
    expect(spacedArgs("  a   b  ")).toEqual(["a", "b"]);
    expect(customServerArgs({ ...initialCustomServer(), name: "  " })).toBeNull();
    expect(customServerArgs({ ...initialCustomServer(), name: "W", transport: "stdio", command: "uvx", args: " w  --ro " })).toEqual({
      catalogId: "custom",
      displayName: "W",
      customTransport: "stdio",
      customCommand: "uvx",
      customArgs: ["w", "--ro"],
    });
  });
});
