import type { Doc } from "../store";
import { boolean, id, list, number, object, optional, text } from "./args";
import { mutation, orgDoc, orgRows, requireOrg, type Ctx } from "./registry";

// What the projects page changes: projects added, edited, switched on and
// off, removed, and each computer's folder of a project's clone.

interface DevicePath {
  clientId: string;
  label?: string;
  localPath: string;
}

function devicePathsOf(doc: Doc): DevicePath[] {
  return Array.isArray(doc.devicePaths) ? (doc.devicePaths as DevicePath[]) : [];
}

function required(value: string, field: string): string {
  const trimmed = value.trim();
  if (!trimmed) throw new Error(`${field} is required`);
  return trimmed;
}

/**
 * The project's folder list with this computer's entry set to `localPath`:
 * "skipped" when it was already there, "updated" otherwise. One entry per
 * computer; a label given replaces the stored one.
 */
function withDevicePath(doc: Doc, clientId: string, localPath: string, label: string | undefined) {
  const paths = devicePathsOf(doc);
  const current = paths.find((p) => p.clientId === clientId);
  if (current && current.localPath === localPath && (label === undefined || current.label === label)) {
    return { outcome: "skipped" as const, devicePaths: paths };
  }
  const entry: DevicePath = { clientId, localPath, ...((label ?? current?.label) !== undefined ? { label: label ?? current?.label } : {}) };
  const devicePaths = current ? paths.map((p) => (p === current ? entry : p)) : [...paths, entry];
  return { outcome: "updated" as const, devicePaths };
}

function setDevicePath(ctx: Ctx, doc: Doc, clientId: string, localPath: string, label: string | undefined) {
  const next = withDevicePath(doc, clientId, localPath, label);
  if (next.outcome === "updated") ctx.db.patch("projects", doc._id, { devicePaths: next.devicePaths });
  return next.outcome;
}

const bySlug = (ctx: Ctx, slug: string) => orgRows(ctx, "projects").find((p) => p.slug === slug);

const importItem = object({
  name: text,
  slug: text,
  localPath: text,
  projectType: text,
  repoUrl: optional(text),
  defaultBranch: optional(text),
  description: optional(text),
});

const gitStatus = object({
  isGitRepo: boolean,
  branch: optional(text),
  isDirty: optional(boolean),
  ahead: optional(number),
  behind: optional(number),
  lastCommit: optional(text),
  lastScanned: optional(number),
  hasConflicts: optional(boolean),
  conflictFiles: optional(list(text)),
  remote: optional(text),
  remoteUrl: optional(text),
});

export const projectPageFunctions = {
  create: mutation({
    args: {
      name: text,
      slug: text,
      localPath: text,
      projectType: text,
      description: optional(text),
      repoUrl: optional(text),
      defaultBranch: optional(text),
      worktreePath: optional(text),
      techStack: optional(list(text)),
      agentInstructions: optional(text),
      deviceClientId: optional(text),
      deviceLabel: optional(text),
    },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const name = required(args.name, "name");
      const slug = required(args.slug, "slug");
      if (bySlug(ctx, slug)) throw new Error(`Project with slug "${slug}" already exists`);
      const clientId = args.deviceClientId?.trim();
      const { description, repoUrl, defaultBranch, worktreePath, techStack, agentInstructions, projectType, localPath } = args;
      return ctx.db.insert("projects", {
        organizationId,
        name,
        slug,
        description,
        repoUrl,
        defaultBranch: defaultBranch ?? "main",
        worktreePath,
        techStack,
        agentInstructions,
        projectType,
        isActive: true,
        localPath,
        sourceDeviceId: clientId || undefined,
        devicePaths: clientId ? [{ clientId, localPath, ...(args.deviceLabel ? { label: args.deviceLabel } : {}) }] : [],
      });
    },
  }),
  // A new slug creates a project; a known one takes this computer's folder
  // ("updated"), or is left as it is when that folder is already stored or
  // no computer is named ("skipped").
  importBatch: mutation({
    args: { items: list(importItem), deviceClientId: optional(text), deviceLabel: optional(text) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const clientId = args.deviceClientId?.trim();
      const counts = { created: 0, updated: 0, skipped: 0 };
      for (const item of args.items) {
        const slug = required(item.slug, "slug");
        const existing = bySlug(ctx, slug);
        if (existing) {
          const outcome = clientId ? setDevicePath(ctx, existing, clientId, item.localPath, args.deviceLabel) : "skipped";
          counts[outcome] += 1;
          continue;
        }
        ctx.db.insert("projects", {
          organizationId,
          name: required(item.name, "name"),
          slug,
          localPath: item.localPath,
          projectType: item.projectType,
          repoUrl: item.repoUrl,
          defaultBranch: item.defaultBranch ?? "main",
          description: item.description,
          isActive: true,
          sourceDeviceId: clientId || undefined,
          devicePaths: clientId ? [{ clientId, localPath: item.localPath, ...(args.deviceLabel ? { label: args.deviceLabel } : {}) }] : [],
        });
        counts.created += 1;
      }
      return counts;
    },
  }),
  update: mutation({
    args: {
      id: id("projects"),
      projectType: text,
      name: optional(text),
      description: optional(text),
      repoUrl: optional(text),
      localPath: optional(text),
      deviceClientId: optional(text),
      deviceLabel: optional(text),
      defaultBranch: optional(text),
      worktreePath: optional(text),
      techStack: optional(list(text)),
      agentInstructions: optional(text),
    },
    handler(ctx, args) {
      const doc = orgDoc(ctx, "projects", args.id);
      const { projectType, name, description, repoUrl, localPath, defaultBranch, worktreePath, techStack, agentInstructions } = args;
      ctx.db.patch("projects", doc._id, {
        projectType,
        name: name?.trim() || undefined,
        description,
        repoUrl,
        localPath,
        defaultBranch,
        worktreePath,
        techStack,
        agentInstructions,
      });
      const clientId = args.deviceClientId?.trim();
      if (clientId && localPath?.trim()) setDevicePath(ctx, ctx.db.get("projects", doc._id)!, clientId, localPath.trim(), args.deviceLabel);
      return null;
    },
  }),
  setDevicePath: mutation({
    args: { id: id("projects"), deviceClientId: text, localPath: text, deviceLabel: optional(text) },
    handler(ctx, args) {
      const doc = orgDoc(ctx, "projects", args.id);
      setDevicePath(ctx, doc, required(args.deviceClientId, "deviceClientId"), required(args.localPath, "localPath"), args.deviceLabel);
      return null;
    },
  }),
  updateGitStatus: mutation({
    args: { id: id("projects"), gitStatus },
    handler(ctx, args) {
      orgDoc(ctx, "projects", args.id);
      ctx.db.patch("projects", args.id, { gitStatus: args.gitStatus });
      return null;
    },
  }),
  toggleActive: mutation({
    args: { id: id("projects") },
    handler(ctx, args) {
      const doc = orgDoc(ctx, "projects", args.id);
      ctx.db.patch("projects", doc._id, { isActive: doc.isActive === false });
      return null;
    },
  }),
  remove: mutation({
    args: { id: id("projects") },
    handler(ctx, args) {
      orgDoc(ctx, "projects", args.id);
      ctx.db.delete("projects", args.id);
      return null;
    },
  }),
  // A first project for an organisation that has none.
  initDefault: mutation((ctx) => {
    const organizationId = requireOrg(ctx);
    if (orgRows(ctx, "projects").length > 0) return null;
    ctx.db.insert("projects", {
      organizationId,
      name: "Default Project",
      slug: "default",
      description: "A starting project; point it at a repository folder",
      defaultBranch: "main",
      projectType: "other",
      isActive: true,
      devicePaths: [],
    });
    return null;
  }),
  linkProjectsOnThisDevice: mutation({
    args: {
      deviceClientId: text,
      deviceLabel: optional(text),
      links: list(object({ id: text, localPath: text })),
    },
    handler(ctx, args) {
      requireOrg(ctx);
      const clientId = required(args.deviceClientId, "deviceClientId");
      const result = { ok: 0, skipped: 0, fail: 0, errors: [] as Array<{ name: string; error: string }> };
      for (const link of args.links) {
        const doc = ctx.db.tableOf(link.id) === "projects" ? ctx.db.get("projects", link.id) : null;
        const mine = doc && doc.organizationId === requireOrg(ctx) ? doc : null;
        const path = link.localPath.trim();
        if (!mine || !path) {
          result.fail += 1;
          result.errors.push({ name: mine ? String(mine.name) : link.id, error: mine ? "localPath is required" : "Project not found" });
          continue;
        }
        const outcome = setDevicePath(ctx, mine, clientId, path, args.deviceLabel);
        if (outcome === "skipped") result.skipped += 1;
        else result.ok += 1;
      }
      return result;
    },
  }),
};
