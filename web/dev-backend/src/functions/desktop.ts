import { currentUser, orgRows, query, type Module } from "./registry";

// What the desktop services of the frame read: the execution settings with
// the coding tools' sign-in state of the preferred device.
export const desktopSettings: Module = {
  getExecutionConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const device = orgRows(ctx, "devices").find((d) => d.isPreferred === true);
    return { cliAuthStatus: device?.cliAuthStatus ?? {}, executorSecretMasked: "••••••••" };
  }),
};
