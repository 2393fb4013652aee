import type { ReactNode } from "react";
import { api, type Device, useMutation, useCall } from "../../../frame/backend";
import { Button, safeHref } from "../../../frame/design";
import { DOWNLOAD_HOST } from "../../../frame/desktop";
import { fleetCheck, isLegacyDevice, LEGACY_CLIENT_ID } from "./model";
import { OutsideLink } from "../../../frame/page";

/** The fleet's health in four lines, with the way to fix the last two. */
export function FleetChecklist({ devices }: { devices: readonly Device[] }) {
  const forget = useMutation(api.devices.forgetDevice);
  const { busy: removing, run } = useCall();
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
  const removeLegacy = () =>
    run(
      async () => {
        for (const d of devices.filter(isLegacyDevice)) await forget({ clientId: d.clientId! });
      },
      { fallback: "Failed", success: `Removed legacy ${LEGACY_CLIENT_ID} entries` },
    );

  const line = (met: boolean, plainWhenUnmet: boolean, body: ReactNode, testId: string) => (
    <li data-testid={testId} data-met={met} className="dv-check">
      <span className="dv-mark" data-tone={met ? "met" : plainWhenUnmet ? "plain" : "unmet"}>
        {met ? "✓" : "○"}
      </span>
      {body}
    </li>
  );

  return (
    <section aria-label="Fleet checklist" className="dv-panel dv-checklist">
      <h2>Fleet checklist</h2>
      <ul className="dv-checks">
        {line(check.online.met, true, `${check.online.connected}/${check.online.total} online`, "check-online")}
        {line(check.preferred, false, "Preferred computer set (★ on a card)", "check-preferred")}
        {line(
          check.upToDate,
          false,
          <span>
            Desktop ≥ 0.7.43 on all machines
            {!check.upToDate && (
              <>
                {" "}
                — upgrade:{" "}
                {download ? (
                  <OutsideLink href={download} className="dv-link">
                    {host}
                  </OutsideLink>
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
          <span className="dv-inline">
            <span>
              No legacy shared <code>{LEGACY_CLIENT_ID}</code> id
            </span>
            {!check.noLegacy && (
              <Button emphasis="soft" kind="quiet" disabled={removing} onClick={() => void removeLegacy()}>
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
