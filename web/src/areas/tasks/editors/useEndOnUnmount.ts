import { useEffect, useRef } from "react";

/**
 * Calls the latest `end` once when the component unmounts: an edit still
 * open when its task leaves the drawer ends as if its input lost the focus.
 */
export function useEndOnUnmount(end: () => void): void {
  const latest = useRef(end);
  latest.current = end;
  useEffect(() => () => latest.current(), []);
}
