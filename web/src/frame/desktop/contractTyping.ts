// How the wrappers' calls are checked against the native contract, run by
// `tsc -b`: every call marked @ts-expect-error must be refused by the type
// check, every other one accepted.
import { desktopInvoke, desktopListen, serviceInvoke, type ProgramResult } from "./desktopInvoke";
import { shellEvent, type UpdateDownloadEvent } from "./nativeContract";

export function contractTypingCases(): void {
  void desktopInvoke("cli_detect");
  void desktopInvoke("git_clone", { url: "u", path: "/p", branch: undefined });
  void desktopInvoke("superagent_exec", { args: ["cron", "list"], opts: null });
  void desktopInvoke("plugin:store|get", { rid: 1, key: "k" });
  void desktopInvoke("git_stash_and_pull", { path: "/r" });
  void serviceInvoke("window", "is_maximized");
  void serviceInvoke("isolated_page", "release", { url: "u" });
  void ((r: ProgramResult<"git_status">) => r.modifiedFiles.length + r.ahead);
  void desktopListen(shellEvent.isolatedPageState, (s) => s.state satisfies "running" | "not-responding" | "ended");
  void desktopListen("superagent-status", (payload) => payload);
  void serviceInvoke("store", "get", { rid: 1, key: "k" }).then(([value, found]) => (found ? value : undefined));
  void serviceInvoke("updater", "check").then((u) => u?.rid satisfies number | undefined);
  void serviceInvoke("updater", "download_and_install", { rid: 1, onEvent: "__CHANNEL__:1" });
  void ((e: UpdateDownloadEvent) => e.event === "Started" && e.data.contentLength);
  // @ts-expect-error a name no command has
  void desktopInvoke("git_clone_repo", { url: "u", path: "/p" });
  // @ts-expect-error a required argument left out
  void desktopInvoke("git_status");
  // @ts-expect-error an argument of the wrong type
  void desktopInvoke("git_status", { path: 1 });
  // @ts-expect-error an argument the command does not decode
  void desktopInvoke("git_status", { path: "/p", depth: 1 });
  // @ts-expect-error a service command the permission set does not grant
  void serviceInvoke("window", "set_title", { title: "x" });
  // @ts-expect-error a command of another service
  void serviceInvoke("app", "is_maximized");
  // @ts-expect-error a service command by its full name that is not granted
  void desktopInvoke("plugin:window|set_size", {});
  // @ts-expect-error a key the command's answer does not have
  void ((r: ProgramResult<"git_status">) => r.dirty);
  // @ts-expect-error a service argument of the wrong type
  void serviceInvoke("isolated_page", "release", { url: 1 });
  // @ts-expect-error a service command's arguments left out
  void serviceInvoke("isolated_page", "place");
  // @ts-expect-error a store argument of the wrong type
  void serviceInvoke("store", "get", { rid: "1", key: "k" });
  // @ts-expect-error a store command's resource id left out
  void serviceInvoke("store", "save", {});
  // @ts-expect-error a key the updater's answer does not have
  void serviceInvoke("updater", "check").then((u) => u?.currentVersionNumber);
  // @ts-expect-error an answer of another type than the contract's
  void serviceInvoke("window", "is_maximized").then((m) => m satisfies string);
  // @ts-expect-error an event the shell does not send
  void desktopListen("isolated-page-status", () => undefined);
  // @ts-expect-error a payload key the event does not carry
  void desktopListen(shellEvent.executorStatus, (p) => p.state);
}
