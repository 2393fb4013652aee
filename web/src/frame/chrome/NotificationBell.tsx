import { formatDistanceToNow } from "date-fns";
import "./chrome.css";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { api, runCall, skip, useMutation, useQuery } from "../backend";
import { focusInto, keepTabInside } from "../design";
import { badgeText, notificationIcon, NOTIFICATION_LIST_LIMIT, unreadCount } from "./notificationModel";

const PANEL_WIDTH = 320;

/**
 * The bell in the sidebar's head. It asks for the signed-in user's own
 * notifications ("user:<id>") once the user record is known, so it never
 * reads another inbox first. The panel stands at the end of the document, so
 * opening it moves the focus in; Tab and Shift+Tab go round inside it, and
 * Escape closes it with the focus back on the bell.
 */
export function NotificationBell() {
  const me = useQuery(api.users.me, {});
  const agentId = me?._id ? `user:${me._id}` : null;
  const loaded = useQuery(api.notifications.getForAgent, agentId ? { agentId } : skip);
  const records = loaded ?? [];
  const markRead = useMutation(api.notifications.markRead);
  const markAllRead = useMutation(api.notifications.markAllRead);

  const [open, setOpen] = useState(false);
  const [pos, setPos] = useState<{ top: number; left: number }>({ top: 0, left: 0 });
  const bellRef = useRef<HTMLButtonElement>(null);
  const panelRef = useRef<HTMLDivElement>(null);

  const closeToBell = () => {
    setOpen(false);
    bellRef.current?.focus();
  };
  const closeToBellRef = useRef(closeToBell);
  closeToBellRef.current = closeToBell;

  useEffect(() => {
    if (!open) return;
    if (panelRef.current) focusInto(panelRef.current);
    const onDown = (e: MouseEvent) => {
      const target = e.target as Node;
      if (bellRef.current?.contains(target) || panelRef.current?.contains(target)) return;
      setOpen(false);
    };
    // A row marked read takes no focus, so the focus falls back to the page
    // and the panel no longer hears Escape: the document takes it there.
    const onKey = (e: globalThis.KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      if (e.target instanceof Element && e.target.closest('[role="dialog"]')) return;
      closeToBellRef.current();
    };
    document.addEventListener("mousedown", onDown);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onDown);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const onPanelKey = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === "Escape") {
      e.stopPropagation();
      closeToBell();
      return;
    }
    if (panelRef.current) keepTabInside(e, panelRef.current);
  };

  const toggle = () => {
    if (!open && bellRef.current) {
      const r = bellRef.current.getBoundingClientRect();
      // Kept inside the window: the bell sits near the sidebar's right edge.
      const left = Math.max(8, Math.min(r.left, window.innerWidth - PANEL_WIDTH - 8));
      setPos({ top: r.bottom + 4, left });
    }
    setOpen((o) => !o);
  };

  const unread = unreadCount(records);
  const list = records.slice(0, NOTIFICATION_LIST_LIMIT);

  // New notifications are told as they come, with the count unread; the
  // ones already there when the inbox loads are not.
  const [told, setTold] = useState("");
  const unreadBefore = useRef<number | null>(null);
  useEffect(() => {
    if (loaded === undefined) return;
    const before = unreadBefore.current;
    unreadBefore.current = unread;
    if (before !== null && unread > before) setTold(`Notifications, ${badgeText(unread)} unread`);
  }, [loaded, unread]);

  return (
    <>
      <button
        ref={bellRef}
        type="button"
        aria-label={unread > 0 ? `Notifications, ${badgeText(unread)} unread` : "Notifications"}
        data-testid="notification-bell"
        onClick={toggle}
        className="druvo-bell"
      >
        🔔
        {unread > 0 && (
          <span className="druvo-bell-mark">
            <span className="druvo-bell-ping" />
            <span data-testid="notification-badge" className="druvo-notification-badge">
              {badgeText(unread)}
            </span>
          </span>
        )}
      </button>
      {/* A live region of its own rather than a status: the pages' own status
          messages stay the only ones a page holds. */}
      <span aria-live="polite" aria-atomic="true" className="druvo-visually-hidden" data-testid="notification-news">
        {told}
      </span>
      {open &&
        createPortal(
          // eslint-disable-next-line jsx-a11y/no-noninteractive-element-interactions -- the panel's own keys: Escape closes it, Tab keeps the focus inside
          <div
            ref={panelRef}
            role="region"
            aria-label="Notifications"
            tabIndex={-1}
            data-testid="notification-panel"
            data-app-layer=""
            className="druvo-notification-panel"
            style={{ top: pos.top, left: pos.left, width: PANEL_WIDTH }}
            onKeyDown={onPanelKey}
          >
            <div className="druvo-notification-head">
              <strong>Notifications</strong>
              {unread > 0 && agentId && (
                <button
                  type="button"
                  className="druvo-link-button"
                  onClick={() => void runCall(() => markAllRead({ agentId }), { fallback: "Something went wrong" })}
                >
                  Mark all read
                </button>
              )}
            </div>
            <div className="druvo-notification-list">
              {list.length === 0 ? (
                <div className="druvo-notification-empty">No notifications</div>
              ) : (
                list.map((n) => (
                  // An unread row is a button that marks it read, from the keyboard too; a read one is plain text.
                  <div
                    key={n._id}
                    data-testid="notification-row"
                    data-read={n.read ? "true" : "false"}
                    className={n.read ? "druvo-notification-row" : "druvo-notification-row unread"}
                    role={n.read ? undefined : "button"}
                    tabIndex={n.read ? undefined : 0}
                    onClick={() => {
                      if (!n.read) void runCall(() => markRead({ id: n._id }), { fallback: "Something went wrong" });
                    }}
                    onKeyDown={(e) => {
                      if (n.read || (e.key !== "Enter" && e.key !== " ")) return;
                      e.preventDefault();
                      void runCall(() => markRead({ id: n._id }), { fallback: "Something went wrong" });
                    }}
                  >
                    <span className="druvo-notification-icon">{notificationIcon(n.type)}</span>
                    <div className="druvo-notification-text">
                      <div className="druvo-notification-content">{n.content}</div>
                      <div className="druvo-notification-age">{formatDistanceToNow(n.timestamp, { addSuffix: true })}</div>
                    </div>
                    {!n.read && <span className="druvo-unread-dot" />}
                  </div>
                ))
              )}
            </div>
          </div>,
          document.body,
        )}
    </>
  );
}
