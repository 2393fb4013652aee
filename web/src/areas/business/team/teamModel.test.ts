import { describe, expect, it } from "vitest";
import { emptyInvite, invitation, memberBadge, memberName, removeQuestion, rowEditable } from "./teamModel";

const admin = { _id: "me", role: "admin" as const };

describe("team rows", () => {
  it.each([
    ["an admin on a member's row", admin, { _id: "m1", role: "member" as const }, true],
    ["an owner on an admin's row", { _id: "me", role: "owner" as const }, { _id: "m1", role: "admin" as const }, true],
    ["an admin on an owner's row", admin, { _id: "o1", role: "owner" as const }, false],
    ["an owner on another owner's row", { _id: "me", role: "owner" as const }, { _id: "o1", role: "owner" as const }, false],
    ["an admin on their own row", admin, { _id: "me", role: "admin" as const }, false],
    ["a member on a viewer's row", { _id: "me", role: "member" as const }, { _id: "v1", role: "viewer" as const }, false],
    ["a viewer on a member's row", { _id: "me", role: "viewer" as const }, { _id: "m1", role: "member" as const }, false],
    ["nobody signed in", null, { _id: "m1", role: "member" as const }, false],
  ])("%s: editable %s", (_title, me, member, editable) => {
    expect(rowEditable(member, me)).toBe(editable);
  });

  it.each([
    ["name", { name: "dana", email: "x@y.test" }, "D", "dana", "Remove dana from the team?"],
    ["e-mail only", { email: "erin@y.test" }, "E", "Unnamed", "Remove this member from the team?"],
    ["blank name", { name: "  ", email: "" }, "U", "Unnamed", "Remove this member from the team?"],
    ["nothing", {}, "U", "Unnamed", "Remove this member from the team?"],
  ])("%s: badge, name and removal question", (_title, member, badge, name, question) => {
    expect([memberBadge(member), memberName(member), removeQuestion(member)]).toEqual([badge, name, question]);
  });
});

describe("invitation", () => {
  const form = { name: "  Nora New ", email: " nora@x.test ", role: "viewer" as const };
  it.each([
    [
      "trimmed, with the organisation and the inviter's name",
      form,
      { name: "Adam", email: "a@x.test", organization: { _id: "o", name: "Northwind" } },
      "Northwind",
      "Adam",
    ],
    ["no organisation name: Druvo; no name: the e-mail", form, { email: "a@x.test", organization: null }, "Druvo", "a@x.test"],
    ["neither name nor e-mail: Team Admin", form, { organization: { _id: "o", name: "" } }, "Druvo", "Team Admin"],
  ])("%s", (_title, f, me, organizationName, invitedByName) => {
    expect(invitation(f, me)).toEqual({
      member: { email: "nora@x.test", name: "Nora New", role: "viewer" },
      mail: { to: "nora@x.test", inviteeName: "Nora New", organizationName, invitedByName },
    });
  });
  it.each([
    ["a blank name", { ...form, name: "   " }],
    ["a blank e-mail", { ...form, email: " " }],
    ["the empty form", emptyInvite],
  ])("sends nothing with %s", (_title, f) => {
    expect(invitation(f, { name: "Adam" })).toBeNull();
  });
});
