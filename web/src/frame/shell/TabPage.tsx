import { Suspense, type ReactNode } from "react";
import { DashedDivider } from "../design/atoms";
import { themeTokens } from "../design/theme";
import type { ShellModules } from "../nav/pageModules";
import { pageOf, pages, type TabId } from "../nav/pageTable";
import { lazyPage, type LazyPage } from "../page/lazyPage";
import { PageLoader, PagePlaceholder } from "../page/PageLoader";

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
 * The page of one tab, as its registry entry says: framed pages in their own
 * error boundary and the page frame, the others as they are; a second module
 * below the first under its dashed caption; an inset when the entry has one.
 */
export function TabPage({ tab, dark, modules }: { tab: TabId; dark: boolean; modules: TabModuleMap }): ReactNode {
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
        <section style={{ marginTop: "2rem", paddingTop: 18, borderTop: `1px dashed ${themeTokens(dark).line}` }}>
          <DashedDivider t={themeTokens(dark)} style={{ marginBottom: 14 }}>
            {below.caption}
          </DashedDivider>
          <Below />
        </section>
      </>
    ) : (
      page
    );
  if (entry.framed) return PageLoader(content, tab);
  return <Suspense fallback={<PagePlaceholder />}>{content}</Suspense>;
}
