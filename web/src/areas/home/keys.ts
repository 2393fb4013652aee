import type { KeyboardEvent } from "react";

/** A key handler that runs `run` on Enter or Space, for rows and cards that act as buttons. */
export function onEnterOrSpace(run: (() => void) | undefined) {
  return (e: KeyboardEvent) => {
    if (run && (e.key === "Enter" || e.key === " ")) {
      e.preventDefault();
      run();
    }
  };
}
