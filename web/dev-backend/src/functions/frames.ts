import { randomBytes } from "node:crypto";
import { seedFrames } from "../seed/frames";
import type { Doc } from "../store";
import { id, list, object, oneOf, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

const block = object({ id: text, type: text, content: text, style: optional(text) });
const frameType = oneOf("report", "dashboard", "presentation", "memo", "battlecard");

/** A moment after the brief's last change, so that every change gives a new `updatedAt`. */
function nextUpdatedAt(doc: Doc): number {
  const last = typeof doc.updatedAt === "number" ? doc.updatedAt : 0;
  return Math.max(Date.now(), last + 1);
}

function listed(doc: Doc): Doc {
  const blocks = Array.isArray(doc.blocks) ? doc.blocks : [];
  const { views: _views, ...rest } = doc;
  return { ...rest, blockCount: blocks.length };
}

function ownFrame(ctx: Ctx, frameId: string): Doc {
  return orgDoc(ctx, "frames", frameId);
}

export const frames = defineModule(
  "frames",
  {
    // The organisation's briefs; asking for another organisation's gives none.
    list: query({
      args: { organizationId: optional(id("organizations")) },
      handler: (ctx, args) => {
        const user = currentUser(ctx);
        if (args.organizationId !== undefined && user?.organizationId !== args.organizationId) return [];
        return orgRows(ctx, "frames").map(listed);
      },
    }),
    // Readable without sign-in: the public page of a published brief.
    getByShareToken: query({
      args: { shareToken: text },
      handler: (ctx, args) => ctx.db.find("frames", (f) => f.shareToken === args.shareToken && f.published === true),
    }),
    // The briefs page and its editor
    create: mutation({
      args: { title: text, description: optional(text), type: frameType, createdBy: text, organizationId: id("organizations"), blocks: list(block) },
      handler: (ctx, args) => {
        const organizationId = requireOrg(ctx);
        if (args.organizationId !== organizationId) throw new Error("Not authorized for this organization");
        const title = args.title.trim();
        if (title === "") throw new Error("Title is required");
        const now = Date.now();
        return ctx.db.insert("frames", {
          organizationId,
          title,
          description: args.description,
          type: args.type,
          createdBy: args.createdBy,
          blocks: args.blocks,
          published: false,
          createdAt: now,
          updatedAt: now,
        });
      },
    }),
    publish: mutation({
      args: { id: id("frames") },
      handler: (ctx, args) => {
        const doc = ownFrame(ctx, args.id);
        const shareToken = typeof doc.shareToken === "string" && doc.shareToken !== "" ? doc.shareToken : randomBytes(12).toString("base64url");
        ctx.db.patch("frames", args.id, { published: true, shareToken, updatedAt: nextUpdatedAt(doc) });
        return shareToken;
      },
    }),
    remove: mutation({
      args: { id: id("frames") },
      handler: (ctx, args) => {
        ownFrame(ctx, args.id);
        ctx.db.delete("frames", args.id);
        return null;
      },
    }),
    update: mutation({
      args: { id: id("frames"), blocks: list(block) },
      handler: (ctx, args) => {
        const doc = ownFrame(ctx, args.id);
        ctx.db.patch("frames", args.id, { blocks: args.blocks, updatedAt: nextUpdatedAt(doc) });
        return null;
      },
    }),
    // The Ask-AI page's artifact pane: one brief of the organisation, or none.
    get: query({
      args: { id: id("frames") },
      handler: (ctx, args) => orgRows(ctx, "frames").find((f) => f._id === args.id) ?? null,
    }),
  },
  seedFrames,
);
