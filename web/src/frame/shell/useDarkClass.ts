import { useCallback, useReducer } from "react";
import { useDocumentIsDark } from "../design";

/**
 * The theme flag, following the "dark" class on the root element; the colour
 * roles' definition (installColorRoles) follows the same class.
 */
export function useDarkClass(): [boolean, (dark: boolean) => void] {
  const root = document.documentElement;
  const dark = useDocumentIsDark();
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  const setDark = useCallback(
    (next: boolean) => {
      root.classList.toggle("dark", next);
      rerender();
    },
    [root],
  );
  return [dark, setDark];
}
