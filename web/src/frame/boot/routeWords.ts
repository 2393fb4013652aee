import { nonPageRouteWords, pages } from "../nav";

// The first path or hash segments that the address bar shows as a path
// ("/settings") while routing also accepts the hash form ("#settings").
export const routeWords: readonly string[] = [...pages.flatMap((p) => p.routeWords), ...nonPageRouteWords];

const routeWordSet = new Set(routeWords);

/** True when the text's first segment (leading "#" and "/" stripped) is a route word. */
export function isRouteWord(text: string): boolean {
  const rest = text.replace(/^[#/]+/, "");
  const cut = rest.search(/[/?]/);
  const word = cut === -1 ? rest : rest.slice(0, cut);
  return routeWordSet.has(word);
}

/** "#settings/agents" or "#/settings/agents" → "settings/agents". */
export function stripHashPrefix(hash: string): string {
  return hash.replace(/^#\/?/, "");
}
