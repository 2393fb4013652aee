// The page's endless animations (status pulses, spinners) rest while nobody
// looks: the window hidden or minimised, or out of focus for more than a
// minute. Meanwhile the root element carries data-motion="paused", which
// base.css turns into a paused play state; the engine then draws nothing.

export const UNFOCUSED_PAUSE_MS = 60_000;

type Timers = {
  set: (run: () => void, ms: number) => ReturnType<typeof setTimeout>;
  clear: (id: ReturnType<typeof setTimeout>) => void;
};

/** Starts following the page's visibility and focus; answers the function that stops it. */
export function installMotionPause(
  doc: Document = document,
  win: Window = window,
  timers: Timers = { set: (run, ms) => setTimeout(run, ms), clear: (id) => clearTimeout(id) },
): () => void {
  const root = doc.documentElement;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const paused = (yes: boolean) => {
    if (yes) root.setAttribute("data-motion", "paused");
    else root.removeAttribute("data-motion");
  };
  const update = () => {
    if (timer !== undefined) timers.clear(timer);
    timer = undefined;
    const hidden = doc.visibilityState === "hidden";
    paused(hidden);
    if (!hidden && !doc.hasFocus()) timer = timers.set(() => paused(true), UNFOCUSED_PAUSE_MS);
  };
  doc.addEventListener("visibilitychange", update);
  win.addEventListener("focus", update);
  win.addEventListener("blur", update);
  update();
  return () => {
    if (timer !== undefined) timers.clear(timer);
    doc.removeEventListener("visibilitychange", update);
    win.removeEventListener("focus", update);
    win.removeEventListener("blur", update);
    paused(false);
  };
}
