import { useEffect, useState } from "react";

// The web fonts, shipped with the application (latin subsets) rather than fetched from a font host.
import "@fontsource/inter/latin-400.css";
import "@fontsource/inter/latin-500.css";
import "@fontsource/inter/latin-600.css";
import "@fontsource/inter/latin-700.css";
import "@fontsource/inter-tight/latin-400.css";
import "@fontsource/inter-tight/latin-500.css";
import "@fontsource/inter-tight/latin-600.css";
import "@fontsource/inter-tight/latin-700.css";
import "@fontsource/inter-tight/latin-800.css";
import "@fontsource/source-serif-pro/latin-400.css";
import "@fontsource/source-serif-pro/latin-600.css";
import "@fontsource/source-serif-pro/latin-700.css";
import "@fontsource/jetbrains-mono/latin-400.css";
import "@fontsource/jetbrains-mono/latin-500.css";
import "@fontsource/jetbrains-mono/latin-600.css";
import "@fontsource/jetbrains-mono/latin-700.css";

// The faces above are fetched only when text first asks for them, and text
// is drawn in a fallback face until they come (font-display: swap); each
// face of other metrics then moves everything under it. So all of them are
// asked for at start-up, and the shell holds its first draw until they are
// in (or until `FONT_WAIT_MS` passed: a face that cannot load never holds
// the window).
const faces: ReadonlyArray<readonly [family: string, weights: readonly number[]]> = [
  ["Inter", [400, 500, 600, 700]],
  ["Inter Tight", [400, 500, 600, 700, 800]],
  ["Source Serif Pro", [400, 600, 700]],
  ["JetBrains Mono", [400, 500, 600, 700]],
];
const FONT_WAIT_MS = 3000;

let fontsIn = typeof document === "undefined" || !("fonts" in document);
const fontsLoaded: Promise<void> = fontsIn
  ? Promise.resolve()
  : Promise.race([
      Promise.allSettled(faces.flatMap(([family, weights]) => weights.map((w) => document.fonts.load(`${w} 16px "${family}"`)))),
      new Promise((resolve) => setTimeout(resolve, FONT_WAIT_MS)),
    ]).then(() => {
      fontsIn = true;
    });

/** Whether the web fonts are in (or no longer waited for). */
export function useFontsLoaded(): boolean {
  const [loaded, setLoaded] = useState(fontsIn);
  useEffect(() => {
    if (loaded) return;
    let live = true;
    void fontsLoaded.then(() => live && setLoaded(true));
    return () => {
      live = false;
    };
  }, [loaded]);
  return loaded;
}
