import { Suspense, type ReactNode } from "react";
import { PageErrorBoundary } from "./PageErrorBoundary";
import { PageShell } from "./PageShell";
import { pages } from "../nav";
import "./page.css";

/** The tabs whose page is framed by `PageShell`. */
export const shellPages: ReadonlySet<string> = new Set(pages.filter((p) => p.framed).map((p) => p.id));

/** A title bar and two card outlines, pulsing, while a page's code loads. */
export function PagePlaceholder() {
  return (
    <div className="druvo-pulse-block druvo-placeholder" data-testid="page-placeholder">
      <div className="druvo-skeleton druvo-placeholder-title" />
      <div className="druvo-skeleton druvo-placeholder-card" />
      <div className="druvo-skeleton druvo-placeholder-card" />
    </div>
  );
}

/** A page loaded on first use, with its own error boundary named after the tab. */
export function PageLoader(page: ReactNode, tab: string): ReactNode {
  const framed = (
    <PageErrorBoundary pageName={tab}>
      <Suspense fallback={<PagePlaceholder />}>{page}</Suspense>
    </PageErrorBoundary>
  );
  return shellPages.has(tab) ? <PageShell>{framed}</PageShell> : framed;
}
