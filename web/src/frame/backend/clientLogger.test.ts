import { describe, expect, it, vi } from "vitest";
import { clientLogger, errorLine } from "./clientLogger";

describe("errorLine", () => {
  it.each([
    [
      "a refused mutation keeps the function, not the message",
      ["[CONVEX M(publishingAccounts:update)] Vault refused hunter2-typed for this login"],
      ["[CONVEX M(publishingAccounts:update)] failed; the page shows the service's message"],
    ],
    [
      "a deployed service's message with its request id and stack",
      ["[CONVEX A(actions/git:verify)] [Request ID: 1f2e] Server Error\nUncaught Error: token ghp_typed rejected\n    at handler (../git.ts:4:9)"],
      ["[CONVEX A(actions/git:verify)] failed; the page shows the service's message"],
    ],
    [
      "an application error's data",
      ['[CONVEX M(settings:updateAIConfig)] ConvexError {\n  "key": "sk-typed"\n}'],
      ["[CONVEX M(settings:updateAIConfig)] failed; the page shows the service's message"],
    ],
    ["a query", ["[CONVEX Q(tasks:list)] Not signed in"], ["[CONVEX Q(tasks:list)] failed; the page shows the service's message"]],
    [
      "the client's own unparsed-log complaint",
      ["[CONVEX M(tasks:create)] Could not parse console.log"],
      ["[CONVEX M(tasks:create)] Could not parse console.log"],
    ],
    ["a fatal error of the connection", ["[CONVEX FATAL ERROR] Unknown client version"], ["[CONVEX FATAL ERROR] Unknown client version"]],
    [
      "a sign-in complaint",
      ['Failed to authenticate: "expired", check your server auth config'],
      ['Failed to authenticate: "expired", check your server auth config'],
    ],
    ["a line that is not text first", [{ code: 1 }, "[CONVEX M(x:y)] typed"], [{ code: 1 }, "[CONVEX M(x:y)] typed"]],
    ["the prefix only inside the text", ["see [CONVEX M(x:y)] typed"], ["see [CONVEX M(x:y)] typed"]],
  ])("%s", (_title, args, written) => {
    expect(errorLine(args)).toEqual(written);
  });
});

describe("clientLogger", () => {
  it("withholds a failed call's message on the error line and passes every other level through", () => {
    const sink = { log: vi.fn(), warn: vi.fn(), error: vi.fn() };
    const logger = clientLogger(sink);
    logger.error("[CONVEX M(settings:updateGitConfig)] token ghp_typed refused");
    logger.log("%c[CONVEX M(tasks:create)] [LOG]", "color:rgb(0, 145, 255)", "'created'");
    logger.warn("Analytics response failed with error:", "x");
    logger.logVerbose("socket opened");
    expect(sink.error.mock.calls).toEqual([["[CONVEX M(settings:updateGitConfig)] failed; the page shows the service's message"]]);
    expect(sink.log.mock.calls).toEqual([["%c[CONVEX M(tasks:create)] [LOG]", "color:rgb(0, 145, 255)", "'created'"]]);
    expect(sink.warn.mock.calls).toEqual([["Analytics response failed with error:", "x"]]);
  });
});
