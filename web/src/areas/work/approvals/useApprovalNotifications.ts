import { useEffect, useRef, useState } from "react";
import type { Approval } from "../../../frame/backend";
import { notifiesOnCount } from "./model";

const hasNotifications = () => typeof window !== "undefined" && "Notification" in window;

/** A browser notification whenever the pending count grows, while the page is shown; and the permission to ask for. */
export function useApprovalNotifications(pending: readonly Approval[] | undefined) {
  const [permission, setPermission] = useState<NotificationPermission | null>(() => (hasNotifications() ? Notification.permission : null));
  const seen = useRef(0);
  const count = pending?.length;

  useEffect(() => {
    if (count === undefined) return;
    if (notifiesOnCount(seen.current, count) && hasNotifications() && Notification.permission === "granted") {
      try {
        new Notification("Druvo: Approval Required", { body: pending?.[0]?.title ?? "", icon: "/round-logo.png" });
      } catch (e) {
        console.warn("[approvals] notification failed", e);
      }
    }
    seen.current = count;
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only the count decides; the first request's title is read as it stands
  }, [count]);

  const ask = async () => {
    if (!hasNotifications()) return;
    try {
      setPermission(await Notification.requestPermission());
    } catch {
      setPermission(Notification.permission);
    }
  };

  return { canAsk: permission !== null && permission !== "granted", ask };
}
