import type { Doc } from "../store";
import { currentUser, mutation, orgRows, query, requireOrg, text, type Module } from "./registry";

// The organisation's shared records as the frame's pages read them. Later
// pages add the functions they call here or in a module of their own.

const newestFirst = (a: Doc, b: Doc) => b._creationTime - a._creationTime;

export const users: Module = {
  me: query((ctx) => {
    const user = currentUser(ctx);
    if (!user) return null;
    const org = typeof user.organizationId === "string" ? ctx.db.get("organizations", user.organizationId) : null;
    return {
      _id: user._id,
      _creationTime: user._creationTime,
      name: user.name,
      email: user.email,
      role: user.role,
      isSuperAdmin: user.isSuperAdmin ?? false,
      organizationId: user.organizationId,
      organizationName: org?.name,
      organization: org ? { _id: org._id, name: org.name } : null,
      preferences: user.preferences ?? {},
    };
  }),
};

export const agents: Module = {
  list: query((ctx) => orgRows(ctx, "agents")),
};

export const tasks: Module = {
  list: query((ctx) => orgRows(ctx, "tasks").sort(newestFirst)),
  create: mutation((ctx, args) => {
    const organizationId = requireOrg(ctx);
    return ctx.db.insert("tasks", {
      ...args,
      title: text(args, "title"),
      status: args.status ?? "todo",
      priority: args.priority ?? "medium",
      createdBy: args.createdBy ?? "human",
      organizationId,
    });
  }),
  updateStatus: mutation((ctx, args) => {
    requireOrg(ctx);
    const id = text(args, "id");
    ctx.db.patch("tasks", id, { status: text(args, "status") });
    return null;
  }),
};

export const activities: Module = {
  recent: query((ctx, args) => {
    const limit = typeof args.limit === "number" ? args.limit : 50;
    return orgRows(ctx, "activities").sort(newestFirst).slice(0, limit);
  }),
};

export const approvals: Module = {
  listPending: query((ctx) => orgRows(ctx, "approvals").filter((a) => a.status === "pending")),
};

export const devices: Module = {
  listConnected: query((ctx) => orgRows(ctx, "devices")),
};

export const projects: Module = {
  list: query((ctx) => orgRows(ctx, "projects")),
};

export const settings: Module = {
  generateUploadUrl: mutation((ctx) => {
    requireOrg(ctx);
    return ctx.uploadUrl();
  }),
  getOnboardingStatus: query((ctx) => {
    const user = currentUser(ctx);
    if (!user) return null;
    const org = ctx.db.get("organizations", user.organizationId as string);
    return { completed: org?.onboardingCompleted === true };
  }),
};
