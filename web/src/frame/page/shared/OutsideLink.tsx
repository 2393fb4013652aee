import type { MouseEvent, ReactNode } from "react";
import { safeHref } from "../../design";
import { inDesktop, openExternal } from "../../desktop";

/**
 * A link to an outside page: in a browser a new tab without opener or
 * referrer; in the desktop the system browser (the web view opens no new
 * windows). An address that is not http, https or mailto is shown as text.
 */
export function OutsideLink({ href, children, className, title }: { href: string; children: ReactNode; className?: string; title?: string }) {
  const safe = safeHref(href);
  if (!safe) return <span className={className}>{children}</span>;
  const open = (event: MouseEvent<HTMLAnchorElement>) => {
    event.stopPropagation();
    if (!inDesktop) return;
    event.preventDefault();
    openExternal(safe).catch((error: unknown) => console.warn("[OutsideLink] could not open", safe, error));
  };
  return (
    <a href={safe} title={title} target="_blank" rel="noopener noreferrer" className={className ?? "settings-link"} onClick={open}>
      {children}
    </a>
  );
}
