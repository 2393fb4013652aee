import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from "react";
import { focusInto, keepTabInside } from "./focusTrap";
import "../controls.css";

// The one surface of dialogs and drawers and their one closing rule: Escape,
// the close button, or a press outside unless the caller forbids it. While
// open the focus moves in and Tab cycles inside; on close it goes back to
// where it was.

/** The open surfaces. */
const openSurfaces = new Set<HTMLElement>();

/** The open surface drawn last in the document: the innermost of nested ones. */
function innermostSurface(): HTMLElement | undefined {
  let last: HTMLElement | undefined;
  for (const s of openSurfaces) if (!last || last.compareDocumentPosition(s) & Node.DOCUMENT_POSITION_FOLLOWING) last = s;
  return last;
}

export interface OverlayProps {
  /** The heading, also the accessible name. */
  title: ReactNode;
  onClose(): void;
  children: ReactNode;
  /** A press outside leaves the dialog open (it holds work that a stray click must not lose). */
  keepOnOutsidePress?: boolean;
  /** The surface's width in pixels. */
  width?: number;
  testId?: string;
  className?: string;
  /** A page's own class for the backdrop around the surface. */
  backdropClassName?: string;
  /** The content draws its own heading and close control; `title` only names the dialog. */
  bare?: boolean;
}

export function Overlay({
  title,
  onClose,
  children,
  keepOnOutsidePress = false,
  width,
  testId,
  className,
  backdropClassName,
  bare = false,
  placement,
}: OverlayProps & { placement: "center" | "side" }) {
  const surface = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  useEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const root = surface.current;
    if (root && !root.contains(document.activeElement)) focusInto(root, (el) => el.classList.contains("druvo-dialog-close"));
    return () => {
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  // When the focused control inside goes away (a row approved, an editor
  // closed), the focus falls back to the page and the surface's own key
  // handler no longer hears Escape: the innermost surface takes it there.
  useEffect(() => {
    const root = surface.current;
    if (!root) return;
    openSurfaces.add(root);
    const onDocumentKey = (e: globalThis.KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented || innermostSurface() !== root) return;
      if (e.target instanceof Element && e.target.closest('[role="dialog"]')) return;
      closeRef.current();
    };
    document.addEventListener("keydown", onDocumentKey);
    return () => {
      document.removeEventListener("keydown", onDocumentKey);
      openSurfaces.delete(root);
    };
  }, []);

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === "Escape") {
      e.stopPropagation();
      closeRef.current();
      return;
    }
    if (surface.current) keepTabInside(e, surface.current);
  };

  return (
    // eslint-disable-next-line jsx-a11y/no-static-element-interactions -- a press on the backdrop mirrors Escape
    <div
      className={backdropClassName ? `druvo-overlay ${backdropClassName}` : "druvo-overlay"}
      data-placement={placement}
      data-testid={testId ? `${testId}-backdrop` : undefined}
      onMouseDown={(e) => {
        if (e.target !== e.currentTarget) return;
        // The focus stays inside, so Escape still reaches the dialog.
        e.preventDefault();
        if (!keepOnOutsidePress) closeRef.current();
      }}
    >
      {/* eslint-disable-next-line jsx-a11y/no-noninteractive-element-interactions -- the dialog's own keys: Escape closes it, Tab keeps the focus inside */}
      <div
        ref={surface}
        role="dialog"
        aria-modal="true"
        aria-labelledby={bare ? undefined : titleId}
        aria-label={bare && typeof title === "string" ? title : undefined}
        tabIndex={-1}
        data-testid={testId}
        className={className ? `druvo-dialog ${className}` : "druvo-dialog"}
        style={width === undefined ? undefined : { width }}
        onKeyDown={onKeyDown}
      >
        {!bare && (
          <div className="druvo-dialog-head">
            <h2 className="druvo-dialog-title" id={titleId}>
              {title}
            </h2>
            <button type="button" className="druvo-dialog-close" aria-label="Close" onClick={() => closeRef.current()}>
              ×
            </button>
          </div>
        )}
        {children}
      </div>
    </div>
  );
}
