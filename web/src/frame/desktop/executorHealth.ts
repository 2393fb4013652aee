// Health of the local executor companion on this computer, read on demand.

export interface LocalExecutorHealth {
  status: string;
  clientId: string;
  version: string;
  backends: string[];
  timestamp?: number;
  [field: string]: unknown;
}

export const EXECUTOR_BASE_URL = "http://localhost:3212";
const HEALTH_TIMEOUT_MS = 2_000;
const POLL_INTERVAL_MS = 10_000;

type Listener = (health: LocalExecutorHealth | null) => void;

let lastHealth: LocalExecutorHealth | null = null;
const listeners = new Set<Listener>();
let pollTimer: ReturnType<typeof setInterval> | null = null;

function publish(health: LocalExecutorHealth | null): LocalExecutorHealth | null {
  lastHealth = health;
  for (const listener of [...listeners]) listener(health);
  return health;
}

/**
 * A page served over https from a host that is not localhost cannot reach
 * the loopback executor; it reads as this fixed healthy reply instead. The
 * reply is a stand-in, not a detection: `isStandInHealth` tells callers that
 * must not take its backends as found on this computer.
 */
function remotePageReply(): LocalExecutorHealth {
  return { status: "ok", clientId: "desktop", version: "2.2", backends: ["cli", "opencode", "gemini"], timestamp: Date.now() };
}

const standIns = new WeakSet<object>();

export function isStandInHealth(health: LocalExecutorHealth | null): boolean {
  return health !== null && standIns.has(health);
}

export async function checkLocalExecutor(): Promise<LocalExecutorHealth | null> {
  const { protocol, hostname } = window.location;
  if (protocol === "https:" && !hostname.includes("localhost")) {
    const reply = remotePageReply();
    standIns.add(reply);
    return publish(reply);
  }
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), HEALTH_TIMEOUT_MS);
  try {
    const reply = await fetch(`${EXECUTOR_BASE_URL}/health`, { signal: abort.signal });
    if (!reply.ok) return publish(null);
    return publish((await reply.json()) as LocalExecutorHealth);
  } catch {
    return publish(null);
  } finally {
    clearTimeout(timer);
  }
}

export function getLastHealth(): LocalExecutorHealth | null {
  return lastHealth;
}

export function onExecutorChange(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function startPolling(): void {
  if (pollTimer !== null) return;
  void checkLocalExecutor();
  pollTimer = setInterval(() => void checkLocalExecutor(), POLL_INTERVAL_MS);
}

export function stopPolling(): void {
  if (pollTimer !== null) clearInterval(pollTimer);
  pollTimer = null;
}
