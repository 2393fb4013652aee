import { Suspense } from "react";
import type { WorkspaceFileViewerProps } from "../../tasks/deliverables/WorkspaceFileViewer";
import { lazyPage } from "../page/lazyPage";

// The shell's file viewer, for pages that show a workspace file over
// themselves (a workroom's chat); its code loads when a file is first opened.

const WorkspaceFileViewer = lazyPage<WorkspaceFileViewerProps>(() => import("../../tasks/deliverables/WorkspaceFileViewer").then((m) => ({ default: m.WorkspaceFileViewer })));

export function WorkspaceFileHost({ path, onClose }: { path: string | null; onClose: () => void }) {
  if (path === null) return null;
  return (
    <Suspense fallback={null}>
      <WorkspaceFileViewer key={path} path={path} onClose={onClose} />
    </Suspense>
  );
}
