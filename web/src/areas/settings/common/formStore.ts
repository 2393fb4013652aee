// The form state of the settings tabs, held by the page so that unsaved
// edits survive switching tabs; lost when the page is left. Each form also
// remembers which version of each record it was last filled from, so a
// panel shown again does not overwrite edits with a record it already took.

type Listener = () => void;

export class FormStore {
  private readonly values = new Map<string, unknown>();
  private readonly filledFrom = new Map<string, string>();
  private readonly listeners = new Set<Listener>();

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  };

  get<T>(form: string, initial: () => T): T {
    if (!this.values.has(form)) this.values.set(form, initial());
    return this.values.get(form) as T;
  }

  set<T>(form: string, initial: () => T, next: T | ((current: T) => T)): void {
    const current = this.get(form, initial);
    const value = typeof next === "function" ? (next as (c: T) => T)(current) : next;
    if (Object.is(value, current)) return;
    this.values.set(form, value);
    for (const listener of [...this.listeners]) listener();
  }

  /** True the first time a record's version is seen by a form's filler; false for one it already took. */
  takeRecord(form: string, source: string, record: unknown): boolean {
    const key = `${form}\u0000${source}`;
    const version = JSON.stringify(record);
    if (this.filledFrom.get(key) === version) return false;
    this.filledFrom.set(key, version);
    return true;
  }
}
