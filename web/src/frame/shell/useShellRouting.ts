import { useCallback, useEffect, useState } from "react";
import { noteNavigationFocus } from "../design";
import { readActiveTab, readTaskLink, tabEntryToPush, handOverTask, type TabId } from "../nav";

/** The tab the address names; a task link hands its task to the board and opens it. */
function tabFromAddress(onTaskLink: () => void): TabId {
  const taskId = readTaskLink(window.location.hash);
  if (taskId !== null) {
    handOverTask(taskId);
    onTaskLink();
    return "dashboard";
  }
  return readActiveTab(window.location);
}

/**
 * The active tab, kept in step with the address bar and the history. The
 * board key grows on every task link so an already shown page mounts again
 * and opens the task handed over.
 */
export function useShellRouting() {
  const [boardKey, setBoardKey] = useState(0);
  const bumpBoard = useCallback(() => setBoardKey((k) => k + 1), []);
  const [activeTab, setTab] = useState<TabId>(() => tabFromAddress(() => {}));
  // The page arriving takes the focus only if it is still where this left it.
  const setActiveTab = useCallback((tab: TabId) => {
    noteNavigationFocus();
    setTab(tab);
  }, []);
  // Grows on every address change, so what is read from the hash on render
  // (a signed-out brief link) is read again even when the tab stays the same.
  const [, setAddressVersion] = useState(0);

  useEffect(() => {
    const entry = tabEntryToPush(window.location, activeTab);
    if (entry !== null) window.history.pushState(window.history.state, "", entry);
  }, [activeTab]);

  useEffect(() => {
    const onAddress = () => {
      noteNavigationFocus();
      setTab(tabFromAddress(bumpBoard));
      setAddressVersion((v) => v + 1);
    };
    window.addEventListener("hashchange", onAddress);
    window.addEventListener("popstate", onAddress);
    return () => {
      window.removeEventListener("hashchange", onAddress);
      window.removeEventListener("popstate", onAddress);
    };
  }, [bumpBoard]);

  return { activeTab, setActiveTab, boardKey };
}
