// The two objects the desktop shell injects into the page, and typed access
// to them. Nothing here is present in a plain browser.

export type InvokeArgs = Record<string, unknown>;

export interface ShellEventInterface {
  listen(event: string, handler: (event: { event: string; id: number; payload: unknown }) => void): Promise<() => void>;
  unlisten?(event: string, id: number): Promise<void>;
}

export interface ShellInternals {
  invoke(cmd: string, args?: InvokeArgs): Promise<unknown>;
  transformCallback?(callback: (message: unknown) => void, once?: boolean): number;
  unregisterCallback?(id: number): void;
  event?: ShellEventInterface;
  metadata?: { currentWindow?: { label?: string } };
}

export interface ShellGlobalApi {
  core?: { invoke?(cmd: string, args?: InvokeArgs): Promise<unknown> };
  invoke?(cmd: string, args?: InvokeArgs): Promise<unknown>;
  event?: ShellEventInterface;
}

interface ShellWindow {
  __DRUVO_INTERNALS__?: ShellInternals;
  __DRUVO__?: ShellGlobalApi;
}

function shellWindow(): ShellWindow | undefined {
  return typeof window === "undefined" ? undefined : (window as unknown as ShellWindow);
}

export function shellInternals(): ShellInternals | undefined {
  return shellWindow()?.__DRUVO_INTERNALS__;
}

export function shellGlobalApi(): ShellGlobalApi | undefined {
  return shellWindow()?.__DRUVO__;
}
