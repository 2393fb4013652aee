// What the shell and the page table use of the chrome: the sidebar, the top
// bar, the palette and the dialogs around the pages.
export { CmdPalette } from "./CmdPalette";
export { DruvoSidebar } from "./DruvoSidebar";
export { HireAgentDialog } from "./HireAgentDialog";
export { PwaInstallPrompt } from "./PwaInstallPrompt";
export { TopBar } from "./TopBar";
export { agentIdSlug, hiredTemplateName, uniqueAgentId } from "./agentId";
export { paletteDestinations } from "./paletteDestinations";
export { sidebarGroups, type SidebarStatus, type SidebarUser, visibleGroups } from "./sidebarItems";
