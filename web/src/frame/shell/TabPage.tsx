import type { ReactNode } from "react";
import { DashedDivider } from "../design";
import { type ShellModules, pageOf, pages, type TabId } from "../nav";
import { lazyPage, type LazyPage, FirstAnswersGate, PageLoader } from "../page";
import "./tabPage.css";

interface PageView {
  Page: LazyPage<object>;
  Below?: LazyPage<object>;
}

type TabModuleMap = ShellModules["pages"];

// One loader per tab of a registry, made once: a loaded module stays loaded.
const viewsByRegistry = new WeakMap<TabModuleMap, ReadonlyMap<TabId, PageView>>();

function viewsOf(modules: TabModuleMap): ReadonlyMap<TabId, PageView> {
  let views = viewsByRegistry.get(modules);
  if (!views) {
    views = new Map(
      pages.map((p) => {
        const { load, below } = modules[p.id];
        return [p.id, { Page: lazyPage(load), ...(below ? { Below: lazyPage(below.load) } : {}) }];
      }),
    );
    viewsByRegistry.set(modules, views);
  }
  return views;
}

/** Starts loading the pages rendered outside the page frame, so they show at once when their tab opens. */
export function preloadDirectPages(modules: TabModuleMap): void {
  const views = viewsOf(modules);
  for (const p of pages) if (!p.framed) views.get(p.id)!.Page.preload();
}

/**
 * Starts loading a tab's modules as soon as the tab is chosen: the page
 * mounts only once the old one has faded out, and a module that is still
 * loading then would show the placeholder for a moment.
 */
export function preloadTabPage(modules: TabModuleMap, tab: TabId): void {
  const { Page, Below } = viewsOf(modules).get(tab)!;
  Page.preload();
  Below?.preload();
}

/**
 * The page of one tab in its own error boundary, so a page that fails leaves
 * the sidebar and the top bar standing; framed pages also in the page frame,
 * as the registry entry says; a second module below the first under its
 * dashed caption; an inset when the entry has one.
 */
export function TabPage({ tab, modules }: { tab: TabId; modules: TabModuleMap }): ReactNode {
  const entry = pageOf(tab);
  const below = modules[tab].below;
  const { Page, Below } = viewsOf(modules).get(tab)!;
  const page = entry.inset ? (
    <div style={{ padding: entry.inset }}>
      <Page />
    </div>
  ) : (
    <Page />
  );
  const content =
    Below && below ? (
      <>
        {page}
        <section className="druvo-tab-below">
          <DashedDivider style={{ marginBottom: 14 }}>{below.caption}</DashedDivider>
          <Below />
        </section>
      </>
    ) : (
      page
    );
  return PageLoader(<FirstAnswersGate>{content}</FirstAnswersGate>, tab);
}
