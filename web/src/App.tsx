import { AppRoot, preloadDirectPages } from "./frame/shell";
import { shellModules } from "./pageRegistry";

// The pages outside the page frame come with the main module.
preloadDirectPages(shellModules.pages);

export function App() {
  return <AppRoot modules={shellModules} />;
}
