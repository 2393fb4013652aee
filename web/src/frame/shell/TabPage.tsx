import { Suspense, type ReactNode } from "react";
import { DashedDivider } from "../design/atoms";
import { themeTokens } from "../design/theme";
import { pageOf, pages, type TabId } from "../nav/pageRegistry";
import { lazyPage, type LazyPage } from "../page/lazyPage";
import { PageLoader, PagePlaceholder } from "../page/PageLoader";

interface PageView {
  Page: LazyPage<object>;
  Below?: LazyPage<object>;
}

// One loader per registry entry, made once: a loaded module stays loaded.
const views: ReadonlyMap<TabId, PageView> = new Map(
  pages.map((p) => [p.id, { Page: lazyPage(p.load), ...(p.below ? { Below: lazyPage(p.below.load) } : {}) }]),
);

/** Starts loading the pages rendered outside the page frame, so they show at once when their tab opens. */
export function preloadDirectPages(): void {
  for (const p of pages) if (!p.framed) views.get(p.id)!.Page.preload();
}

/**
 * The page of one tab, as its registry entry says: framed pages in their own
 * error boundary and the page frame, the others as they are; a second module
 * below the first under its dashed caption; an inset when the entry has one.
 */
export function TabPage({ tab, dark }: { tab: TabId; dark: boolean }): ReactNode {
  const entry = pageOf(tab);
  const { Page, Below } = views.get(tab)!;
  const page = entry.inset ? (
    <div style={{ padding: entry.inset }}>
      <Page />
    </div>
  ) : (
    <Page />
  );
  const content =
    Below && entry.below ? (
      <>
        {page}
        <section style={{ marginTop: "2rem", paddingTop: 18, borderTop: `1px dashed ${themeTokens(dark).line}` }}>
          <DashedDivider t={themeTokens(dark)} style={{ marginBottom: 14 }}>
            {entry.below.caption}
          </DashedDivider>
          <Below />
        </section>
      </>
    ) : (
      page
    );
  if (entry.framed) return PageLoader(content, tab, dark);
  return <Suspense fallback={<PagePlaceholder />}>{content}</Suspense>;
}
