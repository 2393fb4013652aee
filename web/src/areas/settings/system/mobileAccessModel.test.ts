import { describe, expect, it } from "vitest";
import { activeTokens, exampleCalls, formatTokenAge, MOBILE_TOKEN_PREFIX, revokedTokens } from "./mobileAccessModel";

const now = 10_000_000_000;

describe("formatTokenAge", () => {
  it.each([
    ["30 s", now - 30_000, "just now"],
    ["59 min", now - 59 * 60_000, "59m ago"],
    ["90 min", now - 90 * 60_000, "1h ago"],
    ["47 h", now - 47 * 3_600_000, "1d ago"],
    ["none", undefined, "never"],
  ])("%s → %s", (_title, time, text) => {
    expect(formatTokenAge(time, now)).toBe(text);
  });
});

describe("the token lists and the example", () => {
  it("splits active from revoked in the list's order", () => {
    const t = (id: string, revokedAt?: number) => ({ _id: id, label: id, tokenPrefix: "dvm_x", createdAt: 1, ...(revokedAt ? { revokedAt } : {}) });
    const list = [t("a"), t("b", 5), t("c")];
    expect(activeTokens(list).map((x) => x._id)).toEqual(["a", "c"]);
    expect(revokedTokens(list).map((x) => x._id)).toEqual(["b"]);
  });

  it("the example calls the four paths under the base and shows only the token prefix", () => {
    const text = exampleCalls("https://svc.test/api/mobile");
    for (const path of ["/auth/login", "/me ", "/tasks ", "/approvals/<id>/decide"]) expect(text).toContain(`https://svc.test/api/mobile${path}`);
    expect(text).toContain(`"token":"${MOBILE_TOKEN_PREFIX}…"`);
    expect(text).not.toMatch(new RegExp(`${MOBILE_TOKEN_PREFIX}[A-Za-z0-9]`));
  });
});
