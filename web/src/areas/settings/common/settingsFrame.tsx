import { createContext, useCallback, useContext, useEffect, useRef, useSyncExternalStore, type ReactNode } from "react";
import type { SettingsTabKey } from "./tabKeys";
import { runCall } from "../../../frame/backend";
import { FormStore } from "./formStore";

// What the settings page holds for all its tabs: the status line, the saving
// and testing flags shared by the AI and Git forms, the detected backends,
// the tab switch, and the tabs' form state.

export interface StatusMessage {
  type: "success" | "error";
  text: string;
}

export interface SettingsFrame {
  status: StatusMessage | null;
  setStatus(message: StatusMessage | null): void;
  /** Set while "Save AI Settings" or "Save Git Settings" runs. */
  saving: boolean;
  setSaving(on: boolean): void;
  /** Set while either "Test Connection" runs. */
  testing: boolean;
  setTesting(on: boolean): void;
  /** The coding backends found on this computer, once known. */
  detectedBackends: string[] | null;
  selectTab(key: SettingsTabKey): void;
  forms: FormStore;
}

const SettingsFrameContext = createContext<SettingsFrame | null>(null);

export function SettingsFrameProvider({ frame, children }: { frame: SettingsFrame; children: ReactNode }) {
  return <SettingsFrameContext.Provider value={frame}>{children}</SettingsFrameContext.Provider>;
}

export function useSettingsFrame(): SettingsFrame {
  const frame = useContext(SettingsFrameContext);
  if (!frame) throw new Error("useSettingsFrame is used outside the settings page");
  return frame;
}

export type FormSetter<T> = (next: T | ((current: T) => T)) => void;

/** A form's state, kept by the page across tab switches; `initial` must not change between renders. */
export function useTabForm<T>(form: string, initial: () => T): [T, FormSetter<T>] {
  const { forms } = useSettingsFrame();
  const value = useSyncExternalStore(forms.subscribe, () => forms.get(form, initial));
  const set = useCallback<FormSetter<T>>((next) => forms.set(form, initial, next), [forms, form, initial]);
  return [value, set];
}

/**
 * Copies a record into a form whenever the record arrives or changes,
 * overwriting the fields `fill` sets; a record the form already took (the
 * panel shown again after a tab switch) changes nothing.
 */
export function useFormFill<T, R>(form: string, initial: () => T, source: string, record: R | null | undefined, fill: (current: T, record: R) => T): void {
  const { forms } = useSettingsFrame();
  // `initial` and `fill` are fixed rules of the form; only a new record fills again.
  const rules = useRef({ initial, fill });
  rules.current = { initial, fill };
  useEffect(() => {
    if (record === undefined || record === null) return;
    const { initial, fill } = rules.current;
    if (forms.takeRecord(form, source, record)) forms.set(form, initial, (current: T) => fill(current, record));
  }, [forms, form, source, record]);
}

/**
 * A form saved by a button: clears the status line, runs the call, and
 * writes the fixed success text, or the error's message (else `fallback`).
 * Answers whether it succeeded.
 */
export async function saveWithStatus(setStatus: SettingsFrame["setStatus"], call: () => Promise<unknown>, success: string, fallback: string): Promise<boolean> {
  setStatus(null);
  const result = await runCall(call, { fallback, quiet: true });
  setStatus(result.ok ? { type: "success", text: success } : { type: "error", text: result.message });
  return result.ok;
}

/**
 * A switch saved on change: it flips at once, the update is sent, success
 * writes `success`, failure flips it back and writes the error's message or
 * "Failed to update".
 */
export async function switchWithStatus(
  setStatus: SettingsFrame["setStatus"],
  flip: (on: boolean) => void,
  on: boolean,
  call: () => Promise<unknown>,
  success: string,
): Promise<void> {
  flip(on);
  const result = await runCall(call, { fallback: "Failed to update", quiet: true });
  if (!result.ok) flip(!on);
  setStatus(result.ok ? { type: "success", text: success } : { type: "error", text: result.message });
}
