// The steps of the long page tour, run inside the signed-in main window's
// page: by the window test and bench_day (tests/gui/page_tour.cpp) and by
// the same tour in Chromium (web/bench/tour-memory.ts). Each step answers
// true once what it opened shows, or the text of what did not within 20 s.
// The caller sends this text with a call after it, in one function body.
const druvoTour = (() => {
  // The task whose drawer the tour opens: in review, with its log, what the
  // agent made (its Preview), its fields and a chat.
  const drawerTask = "Redesign the pricing page";

  const until = async (test, what) => {
    const end = Date.now() + 20000;
    while (!test()) {
      if (Date.now() > end) return what;
      await new Promise((r) => setTimeout(r, 20));
    }
    return true;
  };

  const sidebarPages = () => [...document.querySelectorAll('[data-testid="sidebar"] [data-sidebar-item]')].map((b) => b.getAttribute("data-sidebar-item"));
  const sectionButtons = () => [...document.querySelectorAll('nav[aria-label="Settings sections"] button')];

  // The sidebar page `id`, as a click opens it: shown once the old page has
  // faded out, the new one in, with no loading placeholder left.
  const open = async (id) => {
    const item = document.querySelector(`[data-testid="sidebar"] [data-sidebar-item="${id}"]`);
    if (!item) return "no sidebar entry";
    item.click();
    return await until(() => {
      const shown = document.querySelectorAll('[data-testid="page-area"] > [data-page]');
      // Faded in: the leaving page and the fades hold no class of their own.
      return (
        item.getAttribute("aria-current") === "page" &&
        shown.length === 1 &&
        shown[0].childElementCount > 0 &&
        !shown[0].matches(".druvo-page-leave, .druvo-page-enter") &&
        !shown[0].querySelector('[data-testid="page-placeholder"], [aria-label="Loading"]')
      );
    }, "did not show within 20 s");
  };

  // On the settings page, the section labelled `label`, once its panel has loaded.
  const openSection = async (label) => {
    const button = sectionButtons().find((b) => b.textContent === label);
    if (!button) return "no settings section " + label;
    button.click();
    return await until(
      () => {
        const panel = document.querySelector(".settings-content");
        return (
          button.getAttribute("aria-current") === "page" &&
          panel &&
          panel.childElementCount > 0 &&
          !panel.querySelector(':scope > .settings-muted, [aria-label="Loading"]')
        );
      },
      "section " + label + " did not show within 20 s",
    );
  };

  // On the board, the task's drawer, each of its tabs in turn, and closed again.
  const drawer = async () => {
    const frame = () => document.querySelector('[data-testid="board-open-task"]');
    const card = () => [...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.innerText.includes(drawerTask));
    const listed = await until(card, "no task card " + drawerTask);
    if (listed !== true) return listed;
    card().click();
    const opened = await until(() => frame()?.getAttribute("data-tab"), "the drawer did not open");
    if (opened !== true) return opened;
    // The drawer picks its tab once the task's logs are in (this task's add
    // the Preview); choose after that. Each tab once, pressed again while
    // another shows; its label is its name in lower case.
    const tabs = () => [...frame().querySelectorAll('[role="tablist"][aria-label="Task views"] [role="tab"]')];
    const settled = await until(() => tabs().some((b) => b.textContent === "Preview"), "the drawer shows no Preview tab");
    if (settled !== true) return settled;
    for (const tab of tabs().map((b) => b.textContent)) {
      const name = tab.toLowerCase();
      const shown = await until(
        () => {
          if (frame()?.getAttribute("data-tab") !== name)
            tabs()
              .find((b) => b.textContent === tab)
              ?.click();
          const body = frame()?.querySelector(".drawer-body");
          return (
            frame()?.getAttribute("data-tab") === name &&
            body &&
            body.childElementCount > 0 &&
            !body.querySelector('[aria-label="Loading"], [aria-busy="true"]')
          );
        },
        "the drawer's " + tab + " tab did not show",
      );
      if (shown !== true) return shown;
    }
    frame().querySelector('button[aria-label="Close"]').click();
    return await until(() => !frame(), "the drawer did not close");
  };

  const sections = () => sectionButtons().map((b) => b.textContent);
  return { sidebarPages, sections, open, openSection, drawer };
})();
