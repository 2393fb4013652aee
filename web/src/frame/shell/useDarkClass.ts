import { useCallback, useEffect, useReducer } from "react";
import { themeCssVariables, useDocumentIsDark } from "../design";

/**
 * The theme flag, following the "dark" class on the root element. The theme
 * tokens are published on the root as CSS variables ("--druvo-fg", …) for the
 * theme in force.
 */
export function useDarkClass(): [boolean, (dark: boolean) => void] {
  const root = document.documentElement;
  const dark = useDocumentIsDark();
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  useEffect(() => {
    for (const [name, value] of Object.entries(themeCssVariables(dark))) root.style.setProperty(name, value);
  }, [root, dark]);
  const setDark = useCallback(
    (next: boolean) => {
      root.classList.toggle("dark", next);
      rerender();
    },
    [root],
  );
  return [dark, setDark];
}
