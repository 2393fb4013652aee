import { StrictMode, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { BackendInit } from "../backend/BackendInit";
import { buildBackendUrl } from "../backend/backendUrl";
import { bindReloadKey, clearWebCaches, inDesktopShell } from "./desktopOnly";
import { applyStoredTheme } from "./theme";
import { installUrlPrettifier } from "./urlPrettifier";
import "./fonts";
import "./base.css";

// The user interface's start-up, in its order, before the first render.
export function startApp(shell: ReactNode): void {
  installUrlPrettifier();
  applyStoredTheme();
  if (inDesktopShell()) {
    clearWebCaches();
    bindReloadKey();
  }
  const root = document.getElementById("root");
  if (!root) return;
  createRoot(root).render(
    <StrictMode>
      <BackendInit convexUrl={buildBackendUrl()}>{shell}</BackendInit>
    </StrictMode>,
  );
}
