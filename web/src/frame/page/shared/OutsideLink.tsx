import type { MouseEvent, ReactNode } from "react";
import { runCall } from "../../backend";
import { safeHref } from "../../design";
import { isDesktop, openExternal } from "../../desktop";

/**
 * A link to an outside page: in a browser a new tab without opener or
 * referrer; in the desktop the system browser (the web view opens no new
 * windows). An address that is not http, https or mailto is shown as text.
 * `failure` is what a failed opening says when the failure names nothing.
 */
export function OutsideLink({
  href,
  children,
  className,
  title,
  failure = "Something went wrong",
}: {
  href: string;
  children: ReactNode;
  className?: string;
  title?: string;
  failure?: string;
}) {
  const safe = safeHref(href);
  if (!safe) return <span className={className}>{children}</span>;
  const open = (event: MouseEvent<HTMLAnchorElement>) => {
    event.stopPropagation();
    if (!isDesktop()) return;
    event.preventDefault();
    // A link that does not open says so; nothing else on the page changes.
    void runCall(() => openExternal(safe), { fallback: failure });
  };
  return (
    <a href={safe} title={title} target="_blank" rel="noopener noreferrer" className={className ?? "settings-link"} onClick={open}>
      {children}
    </a>
  );
}
