import { useCallback, useEffect, useLayoutEffect, useRef, useState, type AnimationEvent, type CSSProperties, type ReactNode } from "react";
import "./pageTransition.css";

type Phase = "still" | "leaving" | "entering";

/** Longest a fade may take before the next step comes anyway (a paused or hidden window ends no animation). */
const STEP_AT_MOST_MS = 400;
/**
 * How many times a fade the engine lists is waited for past that before the
 * step comes anyway: on a loaded machine the first frame of a page that
 * renders a lot can come more than a second and a half after its fade's
 * class was set, and a fade cut before that frame never shows (about 4 s in all).
 */
export const LATE_FADE_WAITS = 9;

/** Whether the element runs the fade now: on a busy machine a fade may begin well after its class was set. */
function runsFade(element: HTMLElement | null, fade: string): boolean {
  if (!element || typeof element.getAnimations !== "function" || document.visibilityState !== "visible") return false;
  return element.getAnimations().some((a) => "animationName" in a && String(a.animationName).startsWith(fade));
}

const phaseClass: Record<Phase, string | undefined> = {
  still: undefined,
  leaving: "druvo-page-leave",
  entering: "druvo-page-enter",
};

/**
 * The page area's one child: the shown page, which fades out before the next
 * one fades in. The leaving page is drawn as it last was until its fade
 * ends; a page chosen meanwhile is the one that comes in. The fades are the
 * style sheet's own animations, so nothing outside the page's tree keeps
 * hold of a page that has gone.
 */
export function PageTransition({ page, style, children }: { page: string; style?: CSSProperties; children: ReactNode }) {
  const [shown, setShown] = useState<{ page: string; phase: Phase }>({ page, phase: "still" });
  const leaving = shown.phase === "leaving" || shown.page !== page;
  if (leaving && shown.phase !== "leaving") setShown({ page: shown.page, phase: "leaving" });
  // What the shown page last drew, and the page asked for by now.
  const lastDrawn = useRef<ReactNode>(children);
  const wanted = useRef(page);
  useLayoutEffect(() => {
    wanted.current = page;
    if (!leaving) lastDrawn.current = children;
  });

  const phase = leaving ? "leaving" : shown.phase;
  const step = useCallback(() => {
    setShown((s) => (s.phase === "leaving" ? { page: wanted.current, phase: "entering" } : s.phase === "entering" ? { ...s, phase: "still" } : s));
  }, []);
  const element = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const fade = phaseClass[phase];
    if (!fade) return;
    let waits = 0;
    let late: ReturnType<typeof setTimeout>;
    // The fade's own end steps on; this comes only if none does.
    const stepUnlessFading = () => {
      if (waits < LATE_FADE_WAITS && runsFade(element.current, fade)) {
        waits += 1;
        late = setTimeout(stepUnlessFading, STEP_AT_MOST_MS);
        return;
      }
      step();
    };
    late = setTimeout(stepUnlessFading, STEP_AT_MOST_MS);
    return () => clearTimeout(late);
  }, [phase, shown.page, step]);
  const onAnimationEnd = (e: AnimationEvent<HTMLDivElement>) => {
    // The page's own animations end here too, and so may the fade before
    // this one when a switch came as it ended.
    const fade = phaseClass[phase];
    if (fade && e.target === e.currentTarget && e.animationName.startsWith(fade)) step();
  };

  return (
    <div ref={element} key={shown.page} data-page={shown.page} className={phaseClass[phase]} style={style} onAnimationEnd={onAnimationEnd}>
      {leaving ? lastDrawn.current : children}
    </div>
  );
}
