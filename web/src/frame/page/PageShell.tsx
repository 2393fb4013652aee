import type { ReactNode } from "react";
import "./page.css";

/** The themed frame around a loaded page: background, font, margins, vertical scrolling. */
export function PageShell({ children }: { children?: ReactNode }) {
  return (
    <div data-druvo-shell="1" className="druvo-page-shell">
      {children}
    </div>
  );
}
