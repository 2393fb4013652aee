import { useCallback, useLayoutEffect, useState } from "react";
import { FRAME_CREATED_EVENT, frameIdOf, NEW_THREAD_EVENT } from "./events";
import { readPaneFrame, readPaneOpen, writePaneFrame, writePaneOpen } from "./paneStorage";

/**
 * Whether the pane is open and which brief it shows. It follows the chat
 * through window events only: a created brief opens the pane on it, the
 * shell's new thread empties it.
 */
export function useArtifactPane() {
  const [open, setOpenState] = useState(readPaneOpen);
  const [frameId, setFrameId] = useState(readPaneFrame);

  const setOpen = useCallback((next: boolean) => {
    setOpenState(next);
    writePaneOpen(next);
  }, []);

  // Listening before the chat's own effects run, so that the brief a
  // restored thread announces at mount is heard.
  useLayoutEffect(() => {
    const created = (e: Event) => {
      setOpen(true);
      const id = frameIdOf(e);
      if (id) {
        writePaneFrame(id);
        setFrameId(id);
      }
    };
    const newThread = () => {
      writePaneFrame(null);
      setFrameId(null);
    };
    window.addEventListener(FRAME_CREATED_EVENT, created);
    window.addEventListener(NEW_THREAD_EVENT, newThread);
    return () => {
      window.removeEventListener(FRAME_CREATED_EVENT, created);
      window.removeEventListener(NEW_THREAD_EVENT, newThread);
    };
  }, [setOpen]);

  return { open, frameId, setOpen };
}
