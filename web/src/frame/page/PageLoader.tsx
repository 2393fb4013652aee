import { Suspense, type ReactNode } from "react";
import { PageErrorBoundary } from "./PageErrorBoundary";
import { PageShell } from "./PageShell";
import { pages } from "../nav/pageTable";
import "./page.css";

/** The tabs whose page is framed by `PageShell`. */
export const shellPages: ReadonlySet<string> = new Set(pages.filter((p) => p.framed).map((p) => p.id));

/** A title bar and two card outlines, pulsing, while a page's code loads. */
export function PagePlaceholder() {
  return (
    <div className="druvo-pulse-block" data-testid="page-placeholder" style={{ padding: "1.5rem" }}>
      <div className="druvo-skeleton" style={{ height: "2rem", width: "12rem" }} />
      <div className="druvo-skeleton" style={{ height: "6rem", marginTop: "0.75rem", borderRadius: 12 }} />
      <div className="druvo-skeleton" style={{ height: "6rem", marginTop: "0.75rem", borderRadius: 12 }} />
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
