import { toast } from "sonner";
import { palette, safeHref, useThemeTokens } from "../../../frame/design";
import { DOWNLOAD_HOST } from "../../../frame/desktop/downloads";
import { Button } from "../projects/ui";

const MAC_INSTALLER = `${DOWNLOAD_HOST}/Druvo-latest-aarch64.dmg`;

export function NoLocalDeviceCard() {
  const t = useThemeTokens();
  const href = safeHref(MAC_INSTALLER);
  return (
    <div data-testid="no-local-device" style={{ border: `1px dashed ${t.line}`, borderRadius: 12, padding: "14px 16px", background: t.bgSoft }}>
      <div style={{ fontWeight: 700 }}>No local Mac connected</div>
      <p style={{ margin: "6px 0", fontSize: 13, color: t.fgSoft }}>
        Install Druvo desktop on each computer you want to run tasks on. Each Mac appears here as Free / Executing so you can pick where work goes.
      </p>
      {href && (
        <a href={href} target="_blank" rel="noopener noreferrer" style={{ color: palette.blue, fontSize: 13, fontWeight: 600 }}>
          Download for Mac →
        </a>
      )}
    </div>
  );
}

export function CloudSandboxCard({ enabled }: { enabled: boolean }) {
  const t = useThemeTokens();
  const openSettings = () => {
    window.location.hash = "settings?section=cloud-sandbox";
    toast.message("Open Settings → Execution → Cloud Sandbox to enable.");
  };
  return (
    <div data-testid="cloud-sandbox-card" style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft, display: "grid", gap: 6 }}>
      <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
        <span aria-hidden="true">☁</span>
        <strong>Cloud Sandbox</strong>
        <span style={{ fontSize: 11, padding: "1px 8px", borderRadius: 999, border: `1px solid ${enabled ? palette.emerald : t.line}` }}>{enabled ? "On" : "Off"}</span>
      </div>
      <div style={{ fontSize: 13, color: t.fgSoft }}>Fallback when every Mac is offline. Run on → Cloud Sandbox when enabled.</div>
      {!enabled && (
        <div>
          <Button kind="quiet" onClick={openSettings}>
            Enable in Settings
          </Button>
        </div>
      )}
    </div>
  );
}
