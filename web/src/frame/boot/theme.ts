// The stored theme: exactly "light" selects the light theme; anything else,
// a missing value or unreadable storage selects the dark one.
export const THEME_KEY = "qv-theme";

export function storedThemeIsLight(storage: () => Storage = () => window.localStorage): boolean {
  try {
    return storage().getItem(THEME_KEY) === "light";
  } catch {
    return false;
  }
}

export function applyStoredTheme(): void {
  document.documentElement.classList.toggle("dark", !storedThemeIsLight());
}
