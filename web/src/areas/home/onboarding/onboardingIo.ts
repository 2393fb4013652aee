// How the wizard reaches this computer: the desktop's tool commands inside
// the desktop shell; in a browser the local executor's health reply and the
// setup routes of the page's own origin. Also the Mac chip refinement.
import { cliDetect, cliInstall, checkLocalExecutor, isStandInHealth } from "../../../frame/desktop";
import {
  desktopInstallSucceeded,
  detectionFromBackends,
  macFromArchitecture,
  macFromRenderer,
  normaliseCliDetect,
  setupInstallOutcome,
  type CliDetectResult,
  type InstallOutcome,
  type Platform,
} from "./onboardingModel";
import { callMessage } from "../../../frame/backend";

export interface Detection {
  result: CliDetectResult;
  /** Answered by this computer itself (the desktop's detection or the executor), not by a setup route. */
  local: boolean;
}

/** The tools on this computer; rejects when nothing could tell. */
export async function detectTools(desktop: boolean): Promise<Detection> {
  if (desktop) return { result: normaliseCliDetect(await cliDetect()), local: true };
  // The health check gives up after 2 s, so an executor port that never
  // answers cannot hold the detection.
  const health = await checkLocalExecutor().catch(() => null);
  if (health !== null && !isStandInHealth(health)) {
    return { result: detectionFromBackends(health.backends ?? []), local: true };
  }
  const reply = await fetch("/__setup/status");
  if (!reply.ok) throw new Error(`Setup status answered ${reply.status}`);
  return { result: normaliseCliDetect(await reply.json()), local: false };
}

/** Installs one tool; never rejects. */
export async function installTool(desktop: boolean, tool: string): Promise<InstallOutcome> {
  if (desktop) {
    try {
      return desktopInstallSucceeded(tool, await cliInstall(tool));
    } catch (error) {
      return { ok: false, message: callMessage(error, "Install failed") };
    }
  }
  try {
    const reply = await fetch(`/__setup/install/${encodeURIComponent(tool)}`, { method: "POST" });
    return setupInstallOutcome(tool, await reply.json());
  } catch (error) {
    return { ok: false, message: `Install failed: ${callMessage(error, "no answer")}` };
  }
}

interface HintedNavigator {
  userAgentData?: { getHighEntropyValues(hints: string[]): Promise<{ architecture?: unknown }> };
}

function rendererName(): string | null {
  const canvas = document.createElement("canvas");
  const gl = (canvas.getContext("webgl") ?? canvas.getContext("experimental-webgl")) as WebGLRenderingContext | null;
  if (!gl) return null;
  const debug = gl.getExtension("WEBGL_debug_renderer_info");
  const name: unknown = debug ? gl.getParameter(debug.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  return typeof name === "string" ? name : null;
}

/** Which Mac this is: the client hints first, else the graphics renderer; none when neither tells. */
export async function refineMac(): Promise<Platform | null> {
  try {
    const hints = await (navigator as Navigator & HintedNavigator).userAgentData?.getHighEntropyValues(["architecture"]);
    const byHint = macFromArchitecture(hints?.architecture);
    if (byHint) return byHint;
  } catch {
    // no hints
  }
  try {
    return macFromRenderer(rendererName());
  } catch {
    return null;
  }
}
