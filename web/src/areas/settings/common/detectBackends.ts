import { type CliDetectResult, codingTools, type LocalExecutorHealth } from "../../../frame/desktop";

// The coding backends this computer offers, found once per page load: the
// desktop's tool detection when there is a desktop, else the local
// executor's health reply. Concurrent callers share one detection; a list
// is kept for the rest of the page load, no answer is not.

export interface DetectionSources {
  bridge(): Promise<{ isDesktop(): boolean; cliDetect(): Promise<CliDetectResult> }>;
  executorHealth(): Promise<{
    checkLocalExecutor(): Promise<LocalExecutorHealth | null>;
    isStandInHealth(health: LocalExecutorHealth | null): boolean;
  }>;
}

const toolIds: ReadonlyArray<[keyof CliDetectResult, string]> = codingTools.map((t) => [t.id, t.backend]);

/** The backend ids of the installed tools, in fixed order, then "api"; a reply that cannot be read throws. */
export function backendsFromCliDetect(reply: CliDetectResult): string[] {
  const found = toolIds.filter(([tool]) => {
    const info = reply[tool];
    if (info === null || typeof info !== "object") throw new Error(`cli_detect answered no record for ${tool}`);
    return info.installed === true;
  });
  return [...found.map(([, id]) => id), "api"];
}

async function detect(sources: DetectionSources): Promise<string[] | null> {
  try {
    const bridge = await sources.bridge();
    if (bridge.isDesktop()) return backendsFromCliDetect(await bridge.cliDetect());
  } catch {
    // falls through to the executor
  }
  try {
    const health = await sources.executorHealth();
    const reply = await health.checkLocalExecutor();
    // The remote page's fixed reply is no detection of this computer.
    if (reply !== null && !health.isStandInHealth(reply) && Array.isArray(reply.backends)) return [...reply.backends];
  } catch {
    // no answer
  }
  return null;
}

export function makeBackendDetector(sources: DetectionSources): () => Promise<string[] | null> {
  let cached: string[] | null = null;
  let running: Promise<string[] | null> | null = null;
  return () => {
    if (cached) return Promise.resolve(cached);
    running ??= detect(sources).then((list) => {
      running = null;
      if (list) cached = list;
      return list;
    });
    return running;
  };
}

export const detectBackendsCached = makeBackendDetector({
  bridge: async () => ({ ...(await import("../../../frame/desktop/detect")), ...(await import("../../../frame/desktop/nativeCommands")) }),
  executorHealth: () => import("../../../frame/desktop/executorHealth"),
});
