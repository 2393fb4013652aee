import type { AnchorHTMLAttributes, MouseEvent, ReactNode } from "react";
import { runCall } from "../../backend";
import { isBrowserOpenable, safeHref } from "../../design";
import { isDesktop, openExternal } from "../../desktop";

/** What else a link may carry: its label, test id, referrer policy, a pointer handler; never its own target, rel or click. */
type LinkAttributes = Omit<AnchorHTMLAttributes<HTMLAnchorElement>, "href" | "target" | "rel" | "onClick" | "children" | "className" | "title">;

/**
 * A link to an outside page, the one way a page links out: it opens through
 * `openExternal` (the system browser in the desktop, whose web view opens no
 * new windows; a new tab without opener or referrer in a browser) and never
 * reaches the element around it. It keeps the anchor's own target and rel,
 * so a middle click or the context menu opens it safely too. An address that
 * is not http, https or mailto is shown as text; `allowObsidian` also lets
 * the vault app's `obsidian:` addresses through, which a browser hands to the
 * app itself. `failure` is what a failed opening says when the failure names
 * nothing.
 */
export function OutsideLink({
  href,
  children,
  className,
  title,
  failure = "Something went wrong",
  allowObsidian = false,
  ...attributes
}: LinkAttributes & {
  href: string;
  children: ReactNode;
  className?: string;
  title?: string;
  failure?: string;
  allowObsidian?: boolean;
}) {
  const safe = safeHref(href, { allowObsidian });
  if (!safe) return <span className={className}>{children}</span>;
  const open = (event: MouseEvent<HTMLAnchorElement>) => {
    event.stopPropagation();
    // An app's own address opens from the anchor in a browser; a tab could not.
    if (!isDesktop() && !isBrowserOpenable(safe)) return;
    event.preventDefault();
    // A link that does not open says so; nothing else on the page changes.
    void runCall(() => openExternal(safe), { fallback: failure });
  };
  return (
    <a {...attributes} href={safe} title={title} target="_blank" rel="noopener noreferrer" className={className} onClick={open}>
      {children}
    </a>
  );
}
