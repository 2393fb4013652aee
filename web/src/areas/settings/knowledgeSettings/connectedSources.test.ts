import { describe, expect, it } from "vitest";
import { authorizeTarget, connectionText, syncReport } from "./connectedSources";

describe("the connected sources", () => {
  const date = (ms: number) => `day ${ms}`;
  it.each([
    ["connected with a sync", { status: "connected", lastSync: 5 }, "Connected · Last synced day 5"],
    ["connected, never synced", { status: "connected" }, "Connected · Never synced"],
    ["syncing counts as not connected", { status: "syncing", lastSync: 5 }, "Not connected"],
    ["no record", null, "Not connected"],
  ])("%s", (_title, record, text) => {
    expect(connectionText(record, "Not connected", date)).toBe(text);
  });

  it.each([
    ["gdrive", 24, "Google Drive synced: 24 items indexed"],
    ["notion", 3, "Notion synced: 3 pages indexed"],
    ["gmail", undefined, "Gmail synced: 0 emails indexed"],
  ] as const)("reports a %s sync", (source, synced, text) => {
    expect(syncReport(source, synced)).toBe(text);
  });

  it.each([
    ["an https address", { authorizeUrl: "https://oauth.druvo.test/notion/authorize?state=1" }, "https://oauth.druvo.test/notion/authorize?state=1"],
    ["an http address", { authorizeUrl: "http://oauth.druvo.test/notion" }, null],
    ["a script address", { authorizeUrl: "javascript:alert(1)" }, null],
    ["no address", {}, null],
    ["not an address", { authorizeUrl: "oauth.druvo.test" }, null],
  ])("opens %s only when https", (_title, answer, target) => {
    expect(authorizeTarget(answer)).toBe(target);
  });
});
