// What the app's top and the chrome use of the shell.
export { AppRoot } from "./AppShell";
export { preloadDirectPages } from "./TabPage";
export { regionStep, shellKeyAction } from "./useShellKeys";
