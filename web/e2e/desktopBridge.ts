import { execFile } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { BrowserContext, Page } from "playwright-core";

// A stand-in for the desktop shell in Chromium. The page gets the shell's
// own bridge and relay scripts (webshell/bridge.js, webshell/relay.js); the
// message handler they post to is a playwright binding that runs each native
// command through the real dispatcher in `druvo-invoke`, with the test's own
// home folder. So pages reach the real git, scan, folder and tool commands.
//
// Differences from the shell: every command runs in a fresh process, so
// state the shell keeps between calls (started processes, open stores) does
// not carry over; the relay shares the page's script world; of the shell's
// own services only events exist (listen, unlisten, emit); the others answer
// that they are not available.

const repoRoot = fileURLToPath(new URL("../../", import.meta.url));
const webshell = (name: string) => readFileSync(join(repoRoot, "webshell", name), "utf8");

/** The native command runner of this checkout's build, or null when it is not built. */
export function druvoInvokePath(): string | null {
  const path = process.env.DRUVO_INVOKE ?? join(repoRoot, "build", "bin", "druvo-invoke");
  return existsSync(path) ? path : null;
}

export const NO_DRUVO_INVOKE = "build/bin/druvo-invoke is not built (cmake --build build); the desktop bridge tests need it";

const COMMAND_TIMEOUT_MS = 60_000;
const BINDING = "__druvoShellPost";

type Reply = { ok: true; value: unknown } | { ok: false; error: string };

export interface BridgeCall {
  cmd: string;
  args: unknown;
}

export interface DesktopBridge {
  /** The home folder the native commands run with. */
  home: string;
  /** Every command the pages sent, in order. */
  calls: BridgeCall[];
  /** Delivers a shell event to a page's listeners of that event. */
  emit(page: Page, event: string, payload: unknown): Promise<void>;
}

/** Runs one native command the way the shell's dispatcher answers it. */
export function runNativeCommand(invoke: string, home: string, cmd: string, args: unknown): Promise<Reply> {
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
    XDG_STATE_HOME: join(home, ".local", "state"),
  };
  return new Promise((resolve) => {
    execFile(invoke, [cmd, JSON.stringify(args ?? {})], { env, cwd: home, timeout: COMMAND_TIMEOUT_MS, maxBuffer: 64 << 20 }, (err, stdout, stderr) => {
      const code = err ? (typeof err.code === "number" ? err.code : null) : 0;
      if (code === 0) {
        try {
          resolve({ ok: true, value: JSON.parse(stdout) });
        } catch {
          resolve({ ok: false, error: `druvo-invoke ${cmd} printed no JSON: ${stdout.slice(0, 200)}` });
        }
      } else if (code === 1) {
        resolve({ ok: false, error: stdout.replace(/\n$/, "") });
      } else {
        const why = err?.killed ? `timed out after ${COMMAND_TIMEOUT_MS} ms` : stderr.trim() || String(err?.message);
        resolve({ ok: false, error: `druvo-invoke ${cmd} failed: ${why}` });
      }
    });
  });
}

// The page's side: the shell's message handler, then the shell's relay and bridge.
function pageScript(): string {
  return [
    `(() => {
      if (window.top !== window) return;
      const druvo = { postMessage: (body) => window.${BINDING}(body) };
      Object.defineProperty(window, "webkit", { value: { messageHandlers: { druvo } }, configurable: true });
    })();`,
    webshell("relay.js"),
    `window.__DRUVO_WINDOW_LABEL__ = "main";`,
    webshell("bridge.js"),
  ].join("\n");
}

interface Listener {
  id: number;
  event: string;
  handler: number;
}

/** Installs the stand-in into every page of the context. */
export async function installDesktopBridge(context: BrowserContext, invoke: string, home: string): Promise<DesktopBridge> {
  mkdirSync(home, { recursive: true });
  const calls: BridgeCall[] = [];
  const listeners = new Map<Page, Listener[]>();
  let nextListener = 1;

  const deliver = (page: Page, handler: number, message: unknown) =>
    page.evaluate(
      ([h, m]) => (window as unknown as { __DRUVO_INTERNALS__: { runCallback(id: unknown, data: unknown): void } }).__DRUVO_INTERNALS__.runCallback(h, m),
      [handler, message] as const,
    );

  const emit = async (page: Page, event: string, payload: unknown) => {
    for (const l of (listeners.get(page) ?? []).filter((x) => x.event === event)) {
      await deliver(page, l.handler, { event, id: l.id, payload });
    }
  };

  const eventCommand = async (page: Page, cmd: string, raw: unknown): Promise<Reply> => {
    const args = raw !== null && typeof raw === "object" ? (raw as Record<string, unknown>) : {};
    const own = listeners.get(page) ?? [];
    listeners.set(page, own);
    const event = typeof args.event === "string" ? args.event : "";
    if (cmd === "listen" && typeof args.handler === "number") {
      own.push({ id: nextListener, event, handler: args.handler });
      return { ok: true, value: nextListener++ };
    }
    if (cmd === "unlisten") {
      listeners.set(
        page,
        own.filter((l) => l.id !== args.eventId),
      );
      return { ok: true, value: null };
    }
    if (cmd === "emit") {
      await emit(page, event, args.payload ?? null);
      return { ok: true, value: null };
    }
    return { ok: false, error: `Command plugin:event|${cmd} not found` };
  };

  const answer = async (page: Page, cmd: string, args: unknown): Promise<Reply> => {
    calls.push({ cmd, args });
    if (cmd.startsWith("plugin:event|")) return eventCommand(page, cmd.slice("plugin:event|".length), args);
    if (cmd.startsWith("plugin:")) return { ok: false, error: `${cmd} is not available in the browser-test shell` };
    return runNativeCommand(invoke, home, cmd, args);
  };

  await context.exposeBinding(BINDING, async ({ page }, body: string) => {
    let req: { cmd?: unknown; args?: unknown };
    try {
      req = JSON.parse(body) as typeof req;
    } catch {
      return JSON.stringify({ ok: false, error: "request is not JSON" });
    }
    return JSON.stringify(await answer(page, String(req.cmd), req.args ?? {}));
  });
  await context.addInitScript({ content: pageScript() });
  return { home, calls, emit };
}
