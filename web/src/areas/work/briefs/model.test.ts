import { describe, expect, it } from "vitest";
import type { Frame } from "../../../frame/backend";
import { briefTypeInfo } from "./editor/briefTypeModel";
import { cardMeta, createArgs, emptyHeading, filterBriefs, filterCounts, shareMessage, type TypeFilter } from "./model";

const frame = (fields: Partial<Frame>): Frame => ({ _id: "f", ...fields });

describe("the briefs page's rules", () => {
  it.each([
    ["one block from the count", { blockCount: 1 }, "1 block"],
    ["the count before the blocks", { blockCount: 4, blocks: [] }, "4 blocks"],
    [
      "the blocks without a count",
      {
        blocks: [
          { id: "a", type: "text", content: "" },
          { id: "b", type: "quote", content: "" },
        ],
      },
      "2 blocks",
    ],
    ["neither count nor blocks", {}, "0 blocks"],
    ["creator and US date", { blockCount: 3, createdBy: "Olivia Owner", createdAt: Date.UTC(2026, 2, 4, 12) }, "3 blocks · Olivia Owner · Mar 4, 2026"],
  ])("card meta with %s", (_title, fields, meta) => {
    expect(cardMeta(frame(fields))).toBe(meta);
  });

  it.each<[TypeFilter, string]>([
    ["all", "No briefs yet"],
    ["report", "No reports yet"],
    ["memo", "No memos yet"],
    ["battlecard", "No battlecards yet"],
  ])("the empty state of %s reads %s", (filter, heading) => {
    expect(emptyHeading(filter)).toBe(heading);
  });

  it("counts and filters by type, keeping the service's order; an unknown type counts only under All", () => {
    const list = [
      frame({ _id: "1", type: "memo" }),
      frame({ _id: "2", type: "report" }),
      frame({ _id: "3", type: "memo" }),
      frame({ _id: "4", type: "poster" }),
    ];
    expect(filterCounts(list)).toEqual({ all: 4, report: 1, dashboard: 0, presentation: 0, memo: 2, battlecard: 0 });
    expect(filterBriefs(list, "memo").map((f) => f._id)).toEqual(["1", "3"]);
    expect(filterBriefs(list, "all").map((f) => f._id)).toEqual(["1", "2", "3", "4"]);
    expect(briefTypeInfo("presentation")).toMatchObject({ mark: "🎞", name: "Presentation", label: "presentation" });
    expect(briefTypeInfo("poster")).toMatchObject({ name: "poster", label: "poster" });
    expect(briefTypeInfo(undefined)).toMatchObject({ name: "Brief" });
  });

  it.each([
    [
      "trimmed, description left out when blank, name as creator",
      { title: "  Q1  ", description: "   " },
      { name: "Olivia", email: "o@x" },
      { title: "Q1", createdBy: "Olivia" },
    ],
    ["e-mail when there is no name", { title: "Q1", description: " Notes " }, { email: "o@x" }, { title: "Q1", description: "Notes", createdBy: "o@x" }],
    ["Unknown with neither", { title: "Q1", description: "" }, {}, { title: "Q1", createdBy: "Unknown" }],
  ])("creation arguments: %s", (_title, input, user, expected) => {
    const args = createArgs({ type: "memo", ...input }, { _id: "u", organization: { _id: "org1", name: "N" }, ...user });
    expect(args).toEqual({ ...expected, type: "memo", organizationId: "org1", blocks: [] });
  });

  it("creates nothing for a blank title or a user without an organisation", () => {
    expect(createArgs({ title: "   ", description: "", type: "report" }, { _id: "u", organizationId: "org1" })).toBeNull();
    expect(createArgs({ title: "Q1", description: "", type: "report" }, { _id: "u" })).toBeNull();
    expect(createArgs({ title: "Q1", description: "", type: "report" }, { _id: "u", organizationId: "org2" })).toMatchObject({ organizationId: "org2" });
  });

  it.each([
    ["copied, first share", { kind: "copied", url: "u" }, true, "success", "Brief published! Link copied to clipboard"],
    ["copied again", { kind: "copied", url: "u" }, false, "success", "Link copied to clipboard"],
    [
      "clipboard refused",
      { kind: "notCopied", url: "https://app.example/#brief/t" },
      true,
      "info",
      "Brief published! Copy the link: https://app.example/#brief/t",
    ],
    ["no shareable address", { kind: "noAddress" }, true, "info", "Brief published, but this build has no shareable address to copy"],
  ] as const)("share message when %s", (_title, result, justPublished, tone, text) => {
    expect(shareMessage(result, justPublished)).toEqual({ tone, text });
  });
});
