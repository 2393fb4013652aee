import "./chrome.css";

/** The sun/moon switch of the sidebar's foot and the top bar: shows the theme a click gives. */
export function ThemeToggle({ dark, setDark, size, title }: { dark: boolean; setDark: (dark: boolean) => void; size: number; title: string }) {
  return (
    <button type="button" title={title} aria-label={title} onClick={() => setDark(!dark)} className="druvo-theme-toggle" style={{ width: size, height: size }}>
      {dark ? "☼" : "☾"}
    </button>
  );
}
