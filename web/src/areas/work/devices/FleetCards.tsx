import { toast } from "sonner";
import { Button, safeHref } from "../../../frame/design";
import { DOWNLOAD_HOST } from "../../../frame/desktop";
import { OutsideLink } from "../../../frame/page";
import { navigateTo } from "../../../frame/nav";

const MAC_INSTALLER = `${DOWNLOAD_HOST}/Druvo-latest-aarch64.dmg`;

export function NoLocalDeviceCard() {
  const href = safeHref(MAC_INSTALLER);
  return (
    <div data-testid="no-local-device" className="dv-no-device">
      <strong className="dv-block">No local Mac connected</strong>
      <p>Install Druvo desktop on each computer you want to run tasks on. Each Mac appears here as Free / Executing so you can pick where work goes.</p>
      {href && (
        <OutsideLink href={href} className="dv-download">
          Download for Mac →
        </OutsideLink>
      )}
    </div>
  );
}

export function CloudSandboxCard({ enabled }: { enabled: boolean }) {
  const openSettings = () => {
    navigateTo("settings", "?section=cloud-sandbox");
    toast.message("Open Settings → Execution → Cloud Sandbox to enable.");
  };
  return (
    <div data-testid="cloud-sandbox-card" className="dv-panel dv-cloud">
      <div className="dv-cloud-head">
        <span aria-hidden="true">☁</span>
        <strong>Cloud Sandbox</strong>
        <span className="dv-on-off" data-on={enabled}>
          {enabled ? "On" : "Off"}
        </span>
      </div>
      <div className="dv-text dv-soft">Fallback when every Mac is offline. Run on → Cloud Sandbox when enabled.</div>
      {!enabled && (
        <div>
          <Button emphasis="soft" kind="quiet" onClick={openSettings}>
            Enable in Settings
          </Button>
        </div>
      )}
    </div>
  );
}
