import { BrandSection } from "./BrandSection";
import { GitSection } from "./GitSection";
import { useWorkspaceSettings } from "./useWorkspaceSettings";
import "./workspace.css";

// The "Workspace" tab: where agents publish their commits, and the brand they write in.
export default function WorkspacePanel() {
  const s = useWorkspaceSettings();
  return (
    <>
      <GitSection s={s} />
      <BrandSection s={s} />
    </>
  );
}
