import { themeVar } from "../design/theme";

/** The sun/moon switch of the sidebar's foot and the top bar: shows the theme a click gives. */
export function ThemeToggle({ dark, setDark, size, title }: { dark: boolean; setDark: (dark: boolean) => void; size: number; title: string }) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      onClick={() => setDark(!dark)}
      style={{ width: size, height: size, borderRadius: 8, border: `1px solid ${themeVar("line")}`, background: "transparent", color: themeVar("fg"), cursor: "pointer", flexShrink: 0 }}
    >
      {dark ? "☼" : "☾"}
    </button>
  );
}
