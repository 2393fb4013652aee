// The one road to the desktop shell: a named command through the shell's IPC,
// and the shell's events. Whether the page is in the shell is asked at the
// moment of each call; outside it every call rejects at once. Command names
// and argument shapes come from the native contract, so a name the shell
// does not have is a type error here, not a refusal at run time.
import type {
  ProgramCommand,
  ProgramCommandArgs,
  ProgramCommandResults,
  ServiceCommand,
  ServiceCommandArgs,
  ServiceCommandName,
  ServiceCommandResults,
  ServiceName,
  ShellEventName,
  ShellEventPayloads,
} from "./nativeContract";
import { shellGlobalApi, shellInternals, type InvokeArgs } from "./shellObjects";

export const NOT_IN_DESKTOP = "Not running in the Druvo desktop app";

/**
 * Names the pages send although no native command has them: the dispatcher
 * answers each with its unknown-command text, which the caller shows.
 */
export type UnbuiltCommand = "git_stash_and_pull" | "git_accept_theirs";
// Once the shell gains one of them, its wrapper takes the contract's shape.
const unbuiltIsUnknown: Extract<UnbuiltCommand, ProgramCommand> extends never ? true : never = true;
void unbuiltIsUnknown;

/** A program command with its arguments; they may be left out when none is required. */
export type ProgramCall = {
  [C in ProgramCommand]: Record<string, never> extends ProgramCommandArgs[C]
    ? [command: C, args?: ProgramCommandArgs[C]]
    : [command: C, args: ProgramCommandArgs[C]];
}[ProgramCommand];

/** What a program command answers, as the native contract gives it. */
export type ProgramResult<C extends ProgramCommand> = ProgramCommandResults[C];

export type DesktopCall = ProgramCall | [command: ServiceCommandName | UnbuiltCommand, args?: InvokeArgs];

/** Runs a desktop command; rejects with the command's error text, as the shell gives it. */
export async function desktopInvoke<T = unknown>(...[command, args = {}]: DesktopCall): Promise<T> {
  const wire = args as InvokeArgs;
  const internals = shellInternals();
  if (internals) return (await internals.invoke(command, wire)) as T;
  const api = shellGlobalApi();
  if (api?.core?.invoke) return (await api.core.invoke(command, wire)) as T;
  if (api?.invoke) return (await api.invoke(command, wire)) as T;
  throw new Error(NOT_IN_DESKTOP);
}

/** What a service command ("<service>|<command>") answers where the contract gives it; unknown elsewhere. */
export type ServiceResult<K extends string> = K extends keyof ServiceCommandResults ? ServiceCommandResults[K] : unknown;

/** The arguments of a service command: the map its service reads where the contract gives it. */
export type ServiceArgs<S extends ServiceName, C extends ServiceCommand<S>> = `${S}|${C}` extends keyof ServiceCommandArgs
  ? [args: ServiceCommandArgs[`${S}|${C}`]]
  : [args?: InvokeArgs];

/** A command of one of the shell's built-in services ("plugin:<service>|<command>"), answering as the contract says. */
export function serviceInvoke<S extends ServiceName, C extends ServiceCommand<S>>(
  service: S,
  command: C,
  ...[args = {}]: ServiceArgs<S, C>
): Promise<ServiceResult<`${S}|${C}`>> {
  return desktopInvoke<ServiceResult<`${S}|${C}`>>(`plugin:${service}|${command}` as ServiceCommandName, args as InvokeArgs);
}

/**
 * Events the pages listen to although the shell never sends them; their
 * payloads are unknown.
 */
export type UnsentEvent = "superagent-status" | "superagent-install-progress";
const unsentIsUnsent: Extract<UnsentEvent, ShellEventName> extends never ? true : never = true;
void unsentIsUnsent;

export type ListenedEvent = ShellEventName | UnsentEvent;
export type EventPayload<E extends ListenedEvent> = E extends ShellEventName ? ShellEventPayloads[E] : unknown;

/** Calls `handler` with each payload of the shell's `event`; answers the function that stops it. */
export async function desktopListen<E extends ListenedEvent>(event: E, handler: (payload: EventPayload<E>) => void): Promise<() => void> {
  const events = shellInternals()?.event ?? shellGlobalApi()?.event;
  if (!events) throw new Error(NOT_IN_DESKTOP);
  return events.listen(event, (e) => handler(e.payload as EventPayload<E>));
}
