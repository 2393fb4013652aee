import { useState, type ReactNode } from "react";
import { toast } from "sonner";
import { api, type Device } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { palette, safeHref, useThemeTokens } from "../../../frame/design";
import { DOWNLOAD_HOST } from "../../../frame/desktop/downloads";
import { Button } from "../projects/ui";
import { fleetCheck, isLegacyDevice, LEGACY_CLIENT_ID } from "./model";

/** The fleet's health in four lines, with the way to fix the last two. */
export function FleetChecklist({ devices }: { devices: readonly Device[] }) {
  const t = useThemeTokens();
  const forget = useMutation(api.devices.forgetDevice);
  const [removing, setRemoving] = useState(false);
  const check = fleetCheck(devices);
  const download = safeHref(DOWNLOAD_HOST);
  const host = (() => {
    try {
      return new URL(DOWNLOAD_HOST).host;
    } catch {
      return DOWNLOAD_HOST;
    }
  })();

  // One after another; the first failure stops the rest.
  const removeLegacy = async () => {
    setRemoving(true);
    try {
      for (const d of devices.filter(isLegacyDevice)) await forget({ clientId: d.clientId! });
      toast.success(`Removed legacy ${LEGACY_CLIENT_ID} entries`);
    } catch (e) {
      toast.error(callMessage(e, "Failed"));
    } finally {
      setRemoving(false);
    }
  };

  const line = (met: boolean, plainWhenUnmet: boolean, body: ReactNode, testId: string) => (
    <li data-testid={testId} data-met={met} style={{ display: "flex", gap: 8, alignItems: "center", flexWrap: "wrap", color: t.fg }}>
      <span style={{ color: met ? palette.emerald : plainWhenUnmet ? t.fgMuted : palette.amber, fontWeight: 700 }}>{met ? "✓" : "○"}</span>
      {body}
    </li>
  );

  return (
    <section aria-label="Fleet checklist" style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft }}>
      <h2 style={{ margin: "0 0 8px", fontSize: 14 }}>Fleet checklist</h2>
      <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "grid", gap: 6, fontSize: 13 }}>
        {line(check.online.met, true, `${check.online.connected}/${check.online.total} online`, "check-online")}
        {line(check.preferred, false, "Preferred computer set (★ on a card)", "check-preferred")}
        {line(
          check.upToDate,
          false,
          <span>
            Desktop ≥ 0.7.43 on all machines
            {!check.upToDate && (
              <>
                {" "}— upgrade:{" "}
                {download ? (
                  <a href={download} target="_blank" rel="noopener noreferrer" style={{ color: palette.blue }}>
                    {host}
                  </a>
                ) : (
                  host
                )}
              </>
            )}
          </span>,
          "check-version",
        )}
        {line(
          check.noLegacy,
          false,
          <span style={{ display: "inline-flex", gap: 8, alignItems: "center" }}>
            <span>
              No legacy shared <code>{LEGACY_CLIENT_ID}</code> id
            </span>
            {!check.noLegacy && (
              <Button kind="quiet" disabled={removing} onClick={() => void removeLegacy()}>
                Remove now
              </Button>
            )}
          </span>,
          "check-legacy",
        )}
      </ul>
    </section>
  );
}
