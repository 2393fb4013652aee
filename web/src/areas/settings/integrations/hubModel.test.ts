import { describe, expect, it } from "vitest";
import {
  connectedIds,
  emptyText,
  finishSetupFailure,
  hubCategoryOf,
  integrationDomains,
  letteredLogo,
  longTailIntegrations,
  nameHash,
  nativeCards,
  nicknames,
  oauthAddress,
  passesFilter,
  readConnectedOnly,
  toolkitsWith,
  type IntegrationCard,
} from "./hubModel";

const stripe = { id: "stripe", name: "Stripe", description: "Payments and refunds.", category: "finance", authMode: "api-key", tools: [{}, {}] };
const hubspot = { id: "hubspot", name: "HubSpot", description: "Deals in the pipeline.", category: "crm", authMode: "oauth", tools: [] };
const odd = { id: "acme", name: "Acme", description: "Something odd.", category: "weird", authMode: "oauth", tools: [] };
const cards = [...nativeCards([stripe, hubspot, odd]), ...longTailIntegrations];
const shown = (filter: Partial<{ search: string; category: string; connectedOnly: boolean }>, connected = new Set<string>()) =>
  cards.filter((c) => passesFilter(c, { search: "", category: "all", connectedOnly: false, ...filter }, connected));

describe("cards", () => {
  it.each([
    ["crm", "sales-crm"],
    ["finance", "finance"],
    ["comms", "comms"],
    ["dev", "dev"],
    ["analytics", "productivity"],
    ["", "productivity"],
  ])("category %s → %s", (category, hub) => {
    expect(hubCategoryOf(category)).toBe(hub);
  });

  it.each([
    ["acme", "acme.com"],
    ["slack-read", "slack.com"],
    ["linear", "linear.app"],
  ])("domain of %s", (id, domain) => {
    expect(integrationDomains(id)).toBe(domain);
  });

  it("native cards: the catalogue in order, then the four channels", () => {
    const native = nativeCards([stripe, odd]);
    expect(native.map((c) => [c.id, c.category, c.source, c.authMode])).toEqual([
      ["stripe", "finance", "deep", "api-key"],
      ["acme", "productivity", "deep", "oauth"],
      ["telegram", "comms", "deep", "bot-token"],
      ["discord", "comms", "deep", "bot-token"],
      ["whatsapp", "comms", "deep", "bot-token"],
      ["teams", "comms", "deep", "bot-token"],
    ]);
    expect(native[0]!.toolCount).toBe(2);
    expect(longTailIntegrations).toHaveLength(31);
  });
});

describe("filters", () => {
  it.each([
    ["a spaces-only search is empty", { search: "   " }, cards.length],
    ["a description-only match stays", { search: "REFUNDS" }, 1],
    ["no match", { search: "zzz" }, 0],
  ])("%s", (_title, filter, count) => {
    expect(shown(filter)).toHaveLength(count);
  });

  it("Marketing shows no native card and the five long-tail ones", () => {
    const marketing = shown({ category: "marketing" });
    expect(marketing.every((c: IntegrationCard) => c.source === "long-tail")).toBe(true);
    expect(marketing.map((c) => c.id)).toEqual(["twitter", "linkedin", "sendgrid", "mailchimp", "youtube"]);
  });

  it("connected only with nothing connected shows nothing and says so", () => {
    expect(shown({ connectedOnly: true })).toEqual([]);
    expect(emptyText(true)).toBe("No connected integrations yet — connect one from the All tab.");
    expect(emptyText(false)).toBe("No integrations match this search/filter.");
  });

  it.each([
    ["1", true],
    ["0", false],
    [null, false],
    ["true", false],
  ])("stored switch %s", (stored, on) => {
    expect(readConnectedOnly(stored)).toBe(on);
  });
});

describe("connections", () => {
  it("an enabled Telegram channel connects both Telegram cards and counts once", () => {
    const ids = connectedIds({
      configs: [
        { integrationId: "stripe", enabled: true, hasCredential: true },
        { integrationId: "github", enabled: true, hasCredential: false },
      ],
      enabledToolkits: ["gmail"],
      channels: [
        { channel: "telegram", enabled: true },
        { channel: "discord", enabled: false },
      ],
    });
    expect([...ids].sort()).toEqual(["gmail", "stripe", "telegram"]);
    expect(
      shown({ connectedOnly: true }, ids)
        .filter((c) => c.id === "telegram")
        .map((c) => c.source),
    ).toEqual(["deep", "long-tail"]);
  });

  it("a toolkit's nickname wins over the deep integration's", () => {
    const names = nicknames({
      configs: [{ integrationId: "telegram", enabled: true, hasCredential: true, nickname: "Ops bot" }],
      toolkitMetadata: { telegram: { nickname: "Support chat" }, gmail: {} },
    });
    expect([...names]).toEqual([["telegram", "Support chat"]]);
  });

  it.each([
    ["slack-read", "https://app.druvo.test/api/slack/authorize?orgId=org%201"],
    ["github", "https://app.druvo.test/api/github/authorize?orgId=org%201"],
    ["a/b?c", "https://app.druvo.test/api/a%2Fb%3Fc/authorize?orgId=org%201"],
  ])("the OAuth address of %s", (id, address) => {
    expect(oauthAddress("https://app.druvo.test", id, "org 1")).toBe(address);
  });

  it.each([
    ["No OAuth credential found", "GitHub: authorization not completed. Re-open the popup and finish the OAuth flow."],
    ["Token not yet found", "GitHub: authorization not completed. Re-open the popup and finish the OAuth flow."],
    ["Rate limited", "Rate limited"],
    ["", "Failed to link GitHub."],
  ])("Finish setup failing %j", (message, toast) => {
    expect(finishSetupFailure("GitHub", message)).toBe(toast);
  });

  it.each([
    ["adds a missing slug", ["a"], "b", true, ["a", "b"]],
    ["removes a present slug", ["a", "b"], "a", false, ["b"]],
    ["adding a present one changes nothing", ["a"], "a", true, null],
    ["removing a missing one changes nothing", ["a"], "telegram", false, null],
  ])("toolkits: %s", (_title, list, slug, on, next) => {
    expect(toolkitsWith(list, slug, on)).toEqual(next);
  });
});

describe("the lettered logo", () => {
  it.each([
    ["Stripe", "violet", "S"],
    ["GitHub", "lime", "G"],
    ["3M", undefined, "3"],
    ["", "indigo", "?"],
  ])("%j", (name, colour, letter) => {
    const logo = letteredLogo(name);
    expect(logo.letter).toBe(letter);
    if (colour) expect(logo.colour).toBe(colour);
  });

  it("Stripe's hash is negative, and wraps as a signed 32-bit integer", () => {
    expect(nameHash("Stripe")).toBeLessThan(0);
    expect(nameHash("")).toBe(0);
  });
});
