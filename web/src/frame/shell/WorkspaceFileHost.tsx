import type { ComponentType } from "react";
import type { FileViewerProps } from "../nav";
import { Slot } from "./shellSlots";

// The shell's file viewer, for pages that show a workspace file over
// themselves (a workroom's chat); its code loads when a file is first opened.

export function WorkspaceFileHost({ path, onClose, Viewer }: { path: string | null; onClose: () => void; Viewer: ComponentType<FileViewerProps> }) {
  if (path === null) return null;
  return (
    <Slot name="file viewer">
      <Viewer key={path} path={path} onClose={onClose} />
    </Slot>
  );
}
