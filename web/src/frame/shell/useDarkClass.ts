import { useCallback, useEffect, useState } from "react";

/** The theme flag, following the "dark" class on the root element. */
export function useDarkClass(): [boolean, (dark: boolean) => void] {
  const root = document.documentElement;
  const [dark, setDarkState] = useState(() => root.classList.contains("dark"));
  useEffect(() => {
    const observer = new MutationObserver(() => setDarkState(root.classList.contains("dark")));
    observer.observe(root, { attributes: true, attributeFilter: ["class"] });
    return () => observer.disconnect();
  }, [root]);
  const setDark = useCallback(
    (next: boolean) => {
      root.classList.toggle("dark", next);
      setDarkState(next);
    },
    [root],
  );
  return [dark, setDark];
}
