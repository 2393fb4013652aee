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

// The creation dialog's computer choice: a busy and a paused live machine besides the two above.
export function seedBusyAndPausedDevices({ db, organizationId, now }: SeedContext): void {
  db.insert("devices", {
    organizationId,
    clientId: "ci-runner",
    label: "CI runner",
    status: "busy",
    connected: true,
    paused: false,
    busy: true,
    isPreferred: false,
    currentTaskTitle: "Load-test the sync endpoint",
    platform: "linux",
    lastPollAt: now - 3_000,
    executionDefaults: {},
  });
  db.insert("devices", {
    organizationId,
    clientId: "mia-desktop",
    label: "Mia's desktop",
    status: "paused",
    connected: true,
    paused: true,
    busy: false,
    isPreferred: false,
    platform: "windows",
    lastPollAt: now - 8_000,
    executionDefaults: {},
  });
}

// The Ask-AI chat's "Run on" choice: whether each seeded computer is free to take a task now.
export function seedDeviceFreeFlags({ db, organizationId }: SeedContext): void {
  for (const d of db.all("devices").filter((d) => d.organizationId === organizationId)) {
    db.patch("devices", d._id, { free: d.connected === true && d.paused !== true && d.busy !== true });
  }
}
