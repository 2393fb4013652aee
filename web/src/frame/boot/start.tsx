import { StrictMode, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { BackendInit, buildBackendUrl } from "../backend";
import { installColorRoles, markMenuButtonsAsPopups } from "../design";
import { isDesktop } from "../desktop";
import { bindReloadKey, clearWebCaches } from "./desktopOnly";
import { installMotionPause } from "./motionPause";
import { applyStoredTheme } from "./theme";
import { installUrlPrettifier } from "./urlPrettifier";
import "../design/fonts";
import "./base.css";

// The desktop store client is loaded only when browser storage is unusable.
const loadDesktopStore = () => import("../desktop/authStore").then((m) => m.loadAuthStore());

// The user interface's start-up, in its order, before the first render.
export function startApp(shell: ReactNode): void {
  installUrlPrettifier();
  installColorRoles();
  applyStoredTheme();
  installMotionPause();
  if (isDesktop()) {
    markMenuButtonsAsPopups(false);
    clearWebCaches();
    bindReloadKey();
  }
  const root = document.getElementById("root");
  if (!root) return;
  createRoot(root).render(
    <StrictMode>
      <BackendInit convexUrl={buildBackendUrl()} loadDesktopStore={loadDesktopStore}>
        {shell}
      </BackendInit>
    </StrictMode>,
  );
}
