import { createContext, useContext } from "react";

// What the shell offers every page for moving around: pages take no props and
// reach the shell through this context.

export interface PageNav {
  /** Switches to a tab, given by its tab id, an alias or a sidebar id. */
  navigate(tab: string): void;
  /** Hands the task over to the board and switches to it, which opens that task. */
  openTask(taskId: string): void;
  /** Opens the detail panel of the agent with this `agentId` or document id. */
  openAgent(id: string): void;
  /** Opens the hire dialog; a hired agent's panel opens afterwards. */
  hireAgent(): void;
  /** Forgets the Ask-AI thread and opens a new one. */
  newThread(): void;
  /** Shows the workspace file an agent produced, by its path, over the page. */
  openFile(path: string): void;
}

const PageNavContext = createContext<PageNav | null>(null);

export const PageNavProvider = PageNavContext.Provider;

/** The shell's navigation for the page being rendered. */
export function usePageNav(): PageNav {
  const nav = useContext(PageNavContext);
  if (!nav) throw new Error("usePageNav is used outside the application shell's page area");
  return nav;
}
