import { AppRoot } from "./frame/shell/AppShell";
import { preloadDirectPages } from "./frame/shell/TabPage";
import { shellModules } from "./pageRegistry";

// The pages outside the page frame come with the main module.
preloadDirectPages(shellModules.pages);

export function App() {
  return <AppRoot modules={shellModules} />;
}
