import { projectSubfolders } from "./vaultPicker";

// The web platform's directory picker, where the web view has one (Chromium
// does; WebKitGTK does not, so the desktop window offers no browsing).

interface DirectoryEntry {
  kind: "file" | "directory";
  name: string;
}

interface DirectoryHandle {
  name: string;
  values(): AsyncIterable<DirectoryEntry>;
}

type DirectoryPicker = (options: { startIn?: string; mode?: string }) => Promise<DirectoryHandle>;

function picker(): DirectoryPicker | undefined {
  if (typeof window === "undefined") return undefined;
  const found = (window as unknown as { showDirectoryPicker?: unknown }).showDirectoryPicker;
  return typeof found === "function" ? (found as DirectoryPicker).bind(window) : undefined;
}

export function canBrowseFolders(): boolean {
  return picker() !== undefined;
}

export interface BrowsedFolder {
  name: string;
  /** It holds a ".obsidian" folder. */
  isVault: boolean;
  subfolders: string[];
}

async function folderNames(handle: DirectoryHandle): Promise<string[] | null> {
  try {
    const names: string[] = [];
    for await (const entry of handle.values()) if (entry.kind === "directory") names.push(entry.name);
    return names;
  } catch {
    return null;
  }
}

/** The folder the user picks, or null when the picker is dismissed or fails. */
export async function browseFolder(): Promise<BrowsedFolder | null> {
  const open = picker();
  if (!open) return null;
  let handle: DirectoryHandle;
  try {
    handle = await open({ startIn: "documents" });
  } catch {
    return null;
  }
  const names = await folderNames(handle);
  return { name: handle.name, isVault: names?.includes(".obsidian") ?? false, subfolders: projectSubfolders(names ?? []) };
}
