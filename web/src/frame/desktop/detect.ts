import { shellGlobalApi, shellInternals } from "./shellObjects";

/** Whether the page runs inside the desktop shell, asked at the moment of the call. */
export function isDesktop(): boolean {
  if (typeof window === "undefined") return false;
  return shellInternals() !== undefined || shellGlobalApi() !== undefined;
}
