import { seedBusyAndPausedDevices, seedDeviceFreeFlags, seedDevices, seedDevicesPageFleet } from "../seed/devices";
import type { Doc } from "../store";
import { boolean, object, optional, text } from "./args";
import { action, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";

function deviceOf(ctx: Ctx, clientId: string): Doc {
  requireOrg(ctx);
  const device = orgRows(ctx, "devices").find((d) => d.clientId === clientId);
  if (!device) throw new Error(`No computer "${clientId}" in this organisation`);
  return device;
}

export const devices = defineModule(
  "devices",
  {
    listConnected: query((ctx) => orgRows(ctx, "devices")),
    // The "Execution" tab's computers
    renameDevice: mutation({
      args: { clientId: text, label: text },
      handler(ctx, args) {
        const label = args.label.trim();
        if (label === "") throw new Error("A computer needs a name");
        ctx.db.patch("devices", deviceOf(ctx, args.clientId)._id, { label });
        return null;
      },
    }),
    setExecutionDefaults: mutation({
      args: { clientId: text, executionDefaults: object({ implementBackend: optional(text), implementModel: optional(text), planBackend: optional(text) }) },
      handler(ctx, args) {
        const { implementBackend, implementModel, planBackend } = args.executionDefaults;
        const executionDefaults = {
          ...(implementBackend ? { implementBackend } : {}),
          ...(implementModel ? { implementModel } : {}),
          ...(planBackend ? { planBackend } : {}),
        };
        ctx.db.patch("devices", deviceOf(ctx, args.clientId)._id, { executionDefaults });
        return null;
      },
    }),
    setPreferredDevice: mutation({
      args: { clientId: text },
      handler(ctx, args) {
        const chosen = deviceOf(ctx, args.clientId);
        for (const d of orgRows(ctx, "devices")) {
          const isPreferred = d._id === chosen._id;
          if (d.isPreferred !== isPreferred) ctx.db.patch("devices", d._id, { isPreferred });
        }
        return null;
      },
    }),
    togglePause: mutation({
      args: { clientId: text, paused: boolean },
      handler(ctx, args) {
        const device = deviceOf(ctx, args.clientId);
        const status = args.paused ? "paused" : device.connected === true ? (device.busy === true ? "busy" : "free") : "offline";
        ctx.db.patch("devices", device._id, { paused: args.paused, status });
        return null;
      },
    }),
    // The devices page
    forgetDevice: mutation({
      args: { clientId: text },
      handler(ctx, args) {
        ctx.db.delete("devices", deviceOf(ctx, args.clientId)._id);
        return null;
      },
    }),
    // No phones are paired with this back end, so a wake push reaches none.
    wakeDevice: action({
      args: { clientId: text },
      handler(ctx, args) {
        deviceOf(ctx, args.clientId);
        return { sent: 0 };
      },
    }),
  },
  (ctx) => {
    seedDevices(ctx);
    seedBusyAndPausedDevices(ctx);
    seedDevicesPageFleet(ctx);
    // after every seeded computer is in
    seedDeviceFreeFlags(ctx);
  },
);
