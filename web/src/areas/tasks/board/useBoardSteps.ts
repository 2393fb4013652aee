import { useEffect } from "react";
import type { Task } from "../../../frame/backend";
import { stepTarget } from "../common/model";

/**
 * Alt+Left and Alt+Right step through the active tasks while a task is
 * shown and at least two are active. The keys' default (the web view going
 * back or forward out of the board) is always prevented while listening,
 * also at either end of the order.
 */
export function useBoardSteps(shownId: string | undefined, order: readonly Task[], select: (id: string) => void): void {
  const listening = shownId !== undefined && order.length >= 2;
  useEffect(() => {
    if (!listening || shownId === undefined) return;
    const onKey = (e: KeyboardEvent) => {
      if (!e.altKey || (e.key !== "ArrowLeft" && e.key !== "ArrowRight")) return;
      e.preventDefault();
      const next = stepTarget(order, shownId, e.key === "ArrowLeft" ? "left" : "right");
      if (next !== undefined) select(next);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [listening, shownId, order, select]);
}
