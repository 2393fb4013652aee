import { useState } from "react";
import { toast } from "sonner";
import { ensureNotificationPermission, readDesktopNotifPrefs, sendTestBanner } from "../../../frame/desktop";
import { Button } from "../../../frame/design";
import { HintedCheck } from "./HintedCheck";
import { bannerShown, desktopBannerKinds, storeBannerPrefs, withBanner } from "./bannersModel";

// This device's operating-system banners: the permission, a test banner and
// one switch per kind, kept in the browser's storage.

export function DesktopBannersPanel() {
  const [prefs, setPrefs] = useState(() => readDesktopNotifPrefs());
  const [granted, setGranted] = useState(false);

  const enable = async () => {
    const ok = await ensureNotificationPermission();
    setGranted(ok);
    if (ok) toast.success("Notifications enabled.");
    else toast.error("Permission denied. Enable in System Settings → Notifications → Druvo.");
  };
  const test = async () => {
    if (!(await sendTestBanner())) toast.error("Couldn't fire notification — check permissions.");
  };
  const change = (kind: string, on: boolean) => {
    const next = withBanner(prefs, kind, on);
    setPrefs(next);
    storeBannerPrefs(next);
  };

  return (
    <div role="group" aria-labelledby="banners-heading">
      <h3 id="banners-heading">Desktop banner notifications</h3>
      <p className="settings-muted">
        Native OS banners so you don't miss approvals or agent questions when Druvo is in the background. macOS Focus modes are respected automatically.
      </p>
      <div className="settings-row settings-actions">
        <Button onClick={() => void enable()}>{granted ? "Permission granted ✓" : "Enable notifications"}</Button>
        <Button onClick={() => void test()}>Send test banner</Button>
      </div>
      <div className="channels-two-columns">
        {desktopBannerKinds.map((k) => (
          <HintedCheck key={k.kind} label={k.label} hint={k.hint} checked={bannerShown(k.kind, prefs)} onChange={(on) => change(k.kind, on)} />
        ))}
      </div>
    </div>
  );
}
