import { describe, expect, it } from "vitest";
import { deviceWait } from "./deviceWait";

describe("device wait", () => {
  const devices = [
    { clientId: "paused", label: "Mia's desktop", connected: true, paused: true },
    { clientId: "off", connected: false, paused: false },
    { clientId: "live", label: "Laptop", connected: true, paused: false },
  ];
  it.each([
    ["paused and todo", { targetDeviceId: "paused", status: "todo" }, devices, { name: "Mia's desktop", reason: "paused" }],
    ["paused and review", { targetDeviceId: "paused", status: "review" }, devices, null],
    ["offline without a label", { targetDeviceId: "off" }, devices, { name: "off", reason: "offline" }],
    ["no such device", { targetDeviceId: "gone", status: "todo" }, devices, { name: "gone", reason: "unknown or removed computer" }],
    ["no list yet", { targetDeviceId: "paused", status: "todo" }, undefined, { name: "paused", reason: "unknown or removed computer" }],
    ["live device", { targetDeviceId: "live", status: "todo" }, devices, null],
    ["locked", { targetDeviceId: "paused", status: "todo", executionLockedBy: "x" }, devices, null],
    ["any", { targetDeviceId: "any" }, devices, null],
    ["cloud", { targetDeviceId: "cloud" }, devices, null],
    ["no target", {}, devices, null],
  ])("%s", (_title, task, list, wait) => expect(deviceWait(task, list)).toEqual(wait));
});
