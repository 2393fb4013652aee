// Reading and writing one key of the tab's or the origin's storage, where a
// failure to read is an absent value and a failure to write is ignored.
export type StorageKind = "local" | "session";

function storage(kind: StorageKind): Storage {
  return kind === "local" ? window.localStorage : window.sessionStorage;
}

export function readKey(kind: StorageKind, key: string): string | null {
  try {
    return storage(kind).getItem(key);
  } catch {
    return null;
  }
}

/** Stores `value`, or removes the key for null. */
export function writeKey(kind: StorageKind, key: string, value: string | null): void {
  try {
    if (value === null) storage(kind).removeItem(key);
    else storage(kind).setItem(key, value);
  } catch {
    // ignored: the page goes on without remembering
  }
}
