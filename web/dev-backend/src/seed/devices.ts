import { minute, type SeedContext } from "./context";

/** The owner's laptop, connected and preferred, and an offline build box. */
export function seedDevices({ db, organizationId, now }: SeedContext): void {
  db.insert("devices", {
    organizationId,
    clientId: "dev-laptop-olivia",
    label: "Olivia's laptop",
    status: "free",
    connected: true,
    paused: false,
    busy: false,
    isPreferred: true,
    platform: "linux",
    cliAuthStatus: { claude: true, codex: false, gemini: false, grok: false, checkedAt: now - minute },
    lastPollAt: now - 5_000,
    executionDefaults: {},
  });
  db.insert("devices", {
    organizationId,
    clientId: "build-box",
    label: "Build box",
    status: "offline",
    connected: false,
    paused: false,
    busy: false,
    isPreferred: false,
    platform: "linux",
    executionDefaults: {},
  });
}
