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

// The devices page: desktop versions on both sides of the floor, what each
// machine works on or has waiting, and a leftover of the old shared id.
export function seedDevicesPageFleet({ db, organizationId, now, tasks }: SeedContext): void {
  const fleet: Record<string, Record<string, unknown>> = {
    "dev-laptop-olivia": { version: "0.7.43", lastSeenAt: now - 5_000 },
    "build-box": { version: "0.7.42", lastSeenAt: now - 3 * 60 * minute },
    "ci-runner": { version: "dev", lastSeenAt: now - 40_000, currentTaskId: tasks.testing, waitingCount: 2 },
    "mia-desktop": { version: "0.7.43", lastSeenAt: now - 8_000, waitingCount: 1 },
  };
  for (const d of db.all("devices")) {
    const fields = d.organizationId === organizationId ? fleet[String(d.clientId)] : undefined;
    if (fields) db.patch("devices", d._id, fields);
  }
  db.insert("devices", {
    organizationId,
    clientId: "druvo-desktop",
    label: "Druvo desktop",
    status: "offline",
    connected: false,
    paused: false,
    busy: false,
    isPreferred: false,
    platform: "macos",
    lastSeenAt: now - 9 * 24 * 60 * minute,
    executionDefaults: {},
  });
}
