import { seedWorkrooms } from "../seed/workrooms";
import type { Doc } from "../store";
import { boolean, id, number, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// Workrooms: who is in which room (from each person's heartbeats), the room's
// goal, and the one shared draft of each room, versioned so that a save made
// on an older version is refused instead of overwriting a newer one.

/** A person counts as present until this long after their last heartbeat. */
export const PRESENCE_TTL_MS = 45_000;

function caller(ctx: Ctx): Doc {
  const user = currentUser(ctx);
  if (!user) throw new Error("Not authenticated");
  return user;
}

/** The fresh presence rows of the organisation, one per person and room. */
function present(ctx: Ctx): Doc[] {
  const since = Date.now() - PRESENCE_TTL_MS;
  return orgRows(ctx, "workroomPresence")
    .filter((p) => Number(p.lastSeenAt) >= since)
    .sort((a, b) => a._creationTime - b._creationTime);
}

function draftOf(ctx: Ctx, taskId: string): Doc | undefined {
  return orgRows(ctx, "workroomDrafts").find((d) => d.taskId === taskId);
}

export const workrooms = defineModule(
  "workrooms",
  {
    listTeamRoster: query((ctx) => {
      const rooms = new Map(present(ctx).map((p) => [String(p.userId), String(p.taskId)]));
      return orgRows(ctx, "users")
        .sort((a, b) => a._creationTime - b._creationTime)
        .map((u) => ({ userId: u._id, name: u.name, role: u.role, present: rooms.has(u._id), inRoomTaskId: rooms.get(u._id) }));
    }),
    listPresent: query({
      args: { taskId: id("tasks") },
      handler: (ctx, args) =>
        present(ctx)
          .filter((p) => p.taskId === args.taskId)
          .map((p) => ({ userId: p.userId, displayName: p.displayName, email: p.email, isEditing: p.isEditing === true })),
    }),
    heartbeat: mutation({
      args: { taskId: id("tasks"), isEditing: optional(boolean) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        orgDoc(ctx, "tasks", args.taskId);
        const user = caller(ctx);
        const fields = {
          displayName: user.name,
          email: user.email,
          lastSeenAt: Date.now(),
          ...(args.isEditing !== undefined ? { isEditing: args.isEditing } : {}),
        };
        const row = orgRows(ctx, "workroomPresence").find((p) => p.userId === user._id && p.taskId === args.taskId);
        if (row) ctx.db.patch("workroomPresence", row._id, fields);
        else ctx.db.insert("workroomPresence", { organizationId, taskId: args.taskId, userId: user._id, isEditing: false, ...fields });
        return null;
      },
    }),
    leave: mutation({
      args: { taskId: id("tasks") },
      handler(ctx, args) {
        const user = caller(ctx);
        for (const p of orgRows(ctx, "workroomPresence")) if (p.userId === user._id && p.taskId === args.taskId) ctx.db.delete("workroomPresence", p._id);
        return null;
      },
    }),
    setGoal: mutation({
      args: { taskId: id("tasks"), goal: text },
      handler(ctx, args) {
        orgDoc(ctx, "tasks", args.taskId);
        ctx.db.patch("tasks", args.taskId, { workroomGoal: args.goal, updatedAt: Date.now() });
        return null;
      },
    }),
    getDraft: query({
      args: { taskId: id("tasks") },
      handler(ctx, args) {
        const d = draftOf(ctx, args.taskId);
        return d ? { content: d.content, version: d.version, updatedByName: d.updatedByName } : null;
      },
    }),
    upsertDraft: mutation({
      args: { taskId: id("tasks"), content: text, expectedVersion: optional(number) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        orgDoc(ctx, "tasks", args.taskId);
        const user = caller(ctx);
        const stored = draftOf(ctx, args.taskId);
        const updatedByName = typeof user.name === "string" && user.name !== "" ? user.name : user.email;
        if (!stored) {
          if (args.expectedVersion !== undefined && args.expectedVersion !== 0) throw new Error(`Draft version ${args.expectedVersion} no longer exists`);
          ctx.db.insert("workroomDrafts", {
            organizationId,
            taskId: args.taskId,
            content: args.content,
            version: 1,
            updatedBy: user._id,
            updatedByName,
            updatedAt: Date.now(),
          });
          return { version: 1 };
        }
        const version = Number(stored.version);
        if (args.expectedVersion !== version) {
          throw new Error(
            `Draft conflict: version ${version} was saved by ${String(stored.updatedByName ?? "someone")}; this edit was made on ${args.expectedVersion === undefined ? "no version" : `version ${args.expectedVersion}`}`,
          );
        }
        ctx.db.patch("workroomDrafts", stored._id, { content: args.content, version: version + 1, updatedBy: user._id, updatedByName, updatedAt: Date.now() });
        return { version: version + 1 };
      },
    }),
  },
  seedWorkrooms,
);
