import { describe, expect, it } from "vitest";
import { callMessage, wholeFailureText } from "./callMessage";

describe("the message of a failed call", () => {
  it.each([
    [
      "a service error",
      new Error("[CONVEX M(tasks:create)] [Request ID: 1a2b] Server Error\nUncaught Error: Quota reached\n    Called by client"),
      "Quota reached",
    ],
    ["a planned failure", new Error("[CONVEX M(tasks:updateStatus)] Task is locked\n  Called by client"), "Task is locked"],
    [
      "an application error's text data",
      Object.assign(new Error("[CONVEX M(tasks:create)] [Request ID: x] Server Error"), { data: "Not allowed here" }),
      "Not allowed here",
    ],
    ["an application error's data message", Object.assign(new Error(""), { data: { message: "Rate limited" } }), "Rate limited"],
    ["a plain error", new Error("Network down"), "Network down"],
    ["a desktop command's plain text", "No such folder", "No such folder"],
    ["an object with a message", { message: "Denied" }, "Denied"],
    ["nothing useful", new Error(""), "Something went wrong"],
    ["not an error at all", undefined, "Something went wrong"],
  ])("%s", (_title, error, message) => {
    expect(callMessage(error)).toBe(message);
  });

  it("answers the caller's fallback when the failure says nothing", () => {
    expect(callMessage(new Error("  Called by client"), "Could not save")).toBe("Could not save");
  });

  it.each([
    ["keeps the wrapping", new Error("[CONVEX A(auth:signIn)] Server Error\n  Called by client"), "[CONVEX A(auth:signIn)] Server Error\n  Called by client"],
    ["falls back on the data", { message: "", data: "InvalidSecret" }, "InvalidSecret"],
    ["reads a plain text", "No such folder", "No such folder"],
    ["is empty for a number", 42, ""],
  ])("the whole failure text %s", (_title, error, text) => {
    expect(wholeFailureText(error)).toBe(text);
  });
});
