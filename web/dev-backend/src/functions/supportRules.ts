import { seedSupportRules } from "../seed/supportRules";
import { boolean, id, list, number, object, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// The support automation rules: on a ticket event, when every condition
// holds, the service takes the actions. Listed by priority (lower first),
// then oldest first; the service keeps the counters and times.

const trigger = oneOf("ticket_created", "reply_received", "agent_reply", "sla_breach");
const condition = object({ field: text, operator: oneOf("equals", "not_equals", "contains", "not_contains", "greater_than", "less_than"), value: text });
const ruleAction = object({ type: text, value: text });

const fields = {
  name: text,
  description: optional(text),
  trigger,
  priority: number,
  conditions: list(condition),
  actions: list(ruleAction),
};

function checkedName(name: string): string {
  if (name.trim() === "") throw new Error("A rule needs a name");
  return name;
}

export const supportRules = defineModule(
  "supportRules",
  {
    list: query((ctx) =>
      orgRows(ctx, "supportRules").sort(
        (a, b) => Number(a.priority) - Number(b.priority) || Number(a.createdAt) - Number(b.createdAt) || a._creationTime - b._creationTime,
      ),
    ),
    create: mutation({
      args: { ...fields, enabled: boolean },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const now = Date.now();
        const { description, trigger, priority, conditions, actions, enabled } = args;
        return ctx.db.insert("supportRules", {
          organizationId,
          name: checkedName(args.name),
          description,
          trigger,
          priority,
          conditions,
          actions,
          enabled,
          triggerCount: 0,
          createdAt: now,
          updatedAt: now,
        });
      },
    }),
    // Every field is replaced; a description left out is removed.
    update: mutation({
      args: { id: id("supportRules"), ...fields },
      handler(ctx, args) {
        orgDoc(ctx, "supportRules", args.id);
        const { description, trigger, priority, conditions, actions } = args;
        const next = ctx.db.patch("supportRules", args.id, {
          name: checkedName(args.name),
          description,
          trigger,
          priority,
          conditions,
          actions,
          updatedAt: Date.now(),
        });
        if (description === undefined && "description" in next) {
          // The patch above moved the store on; this only drops the field.
          const { description: _dropped, ...rest } = next;
          ctx.db.table("supportRules").set(args.id, rest);
        }
        return null;
      },
    }),
    toggleEnabled: mutation({
      args: { id: id("supportRules") },
      handler(ctx, args) {
        const rule = orgDoc(ctx, "supportRules", args.id);
        ctx.db.patch("supportRules", args.id, { enabled: rule.enabled !== true, updatedAt: Date.now() });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("supportRules") },
      handler(ctx, args) {
        orgDoc(ctx, "supportRules", args.id);
        ctx.db.delete("supportRules", args.id);
        return null;
      },
    }),
  },
  seedSupportRules,
);
