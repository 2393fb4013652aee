import { motionPaused } from "../../../frame/design";

// The task views' pulsing dots and labels (class `act-pulse`) step through
// their beat on one shared clock instead of running an animation that the
// engine draws at every frame: in the desktop window every change drawn
// costs the client about 5 ms of processor time whatever its size, so four
// dots fading at 60 frames a second kept a fifth of a core busy on the
// board. A beat of 3.2 s in four steps fades from full to 0.35 and back
// (agents.css): 1, 0.675, 0.35, 0.675, a change every 0.8 s. Every dot
// changes at the same moment, and nothing changes while the motion rests
// (nobody looks, or reduced motion is asked for).

export const PULSE_STEP_MS = 800;
export const PULSE_STEPS = 4;

const pulsing = new Set<HTMLElement>();
let step = 0;
let timer: ReturnType<typeof setInterval> | undefined;

const still = () => motionPaused() || (window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false);

function tick(): void {
  if (still()) return;
  step = (step + 1) % PULSE_STEPS;
  for (const el of pulsing) el.dataset.pulseStep = String(step);
}

/**
 * Ref callback of an element that pulses: it follows the shared beat while
 * it is in the document; the clock runs only while one does.
 */
export function pulseRef(el: HTMLElement | null): (() => void) | undefined {
  if (!el) return undefined;
  pulsing.add(el);
  el.dataset.pulseStep = String(step);
  timer ??= setInterval(tick, PULSE_STEP_MS);
  return () => {
    pulsing.delete(el);
    delete el.dataset.pulseStep;
    if (pulsing.size === 0 && timer !== undefined) {
      clearInterval(timer);
      timer = undefined;
    }
  };
}
