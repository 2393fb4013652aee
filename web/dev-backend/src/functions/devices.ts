import { seedBusyAndPausedDevices, seedDevices } from "../seed/devices";
import { defineModule, orgRows, query } from "./registry";

export const devices = defineModule("devices", { listConnected: query((ctx) => orgRows(ctx, "devices")) }, (ctx) => {
  seedDevices(ctx);
  seedBusyAndPausedDevices(ctx);
});
