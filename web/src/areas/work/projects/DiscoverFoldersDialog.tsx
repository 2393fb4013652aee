import { isDesktop } from "../../../frame/desktop";
import { useId } from "react";
import { Button, Dialog, TabList, TabPanel, Checkbox } from "../../../frame/design";
import { chosenTabLook } from "./ProjectFormDialog";
import { FALLBACK_LABEL } from "./model";
import { HOW_LABELS, primaryButtonLabel, providerLabel, type DiscoveryProject } from "./discovery";
import { useDiscovery } from "./useDiscovery";

export interface DiscoverFoldersDialogProps {
  open: boolean;
  onClose(): void;
  /** The organisation's whole list, never the "This Mac only" view. */
  projects: readonly DiscoveryProject[];
  deviceId: string | null;
  deviceLabel: string;
}

export function DiscoverFoldersDialog(props: DiscoverFoldersDialogProps) {
  const d = useDiscovery(props);
  const tabsId = useId();
  if (!props.open) return null;
  const { deviceId, deviceLabel } = props;
  const l = d.linkable.length;
  const i = d.candidates.length;
  const a = d.matches.length - l;
  const suggested = Math.min(40, i);
  const status = d.scanned
    ? `${d.scanned.length} git · ${l} link · ${i} new · ${a} already`
    : d.scanning
      ? "Looking under ~/dev, home clones, Documents/GitHub…"
      : "Ready to scan";
  const nothingSelected = d.selectedLinks.length === 0 && d.selectedImports.length === 0;

  return (
    <Dialog bare title="Discover folders on this Mac" onClose={props.onClose} width={760} testId="discover-folders">
      <div className="pj-discover-head">
        <div>
          <h2>Discover folders on this Mac</h2>
          <p>
            Scan for git repos, <em>link</em> existing Druvo projects, or <em>import</em> new folders as projects on <em>{deviceLabel || FALLBACK_LABEL}</em>.
          </p>
          <div className="pj-device-id">{deviceId ? <span title={deviceId}>device id: {deviceId}</span> : "Waiting for this Mac’s device id…"}</div>
        </div>
        <div className="pj-start">
          <Button emphasis="soft" kind="quiet" aria-label="Close" onClick={props.onClose}>
            ✕
          </Button>
        </div>
      </div>

      <div className="pj-scan-bar">
        <Button emphasis="soft" onClick={d.scan} disabled={d.scanning || !isDesktop()}>
          {d.scanning ? "Scanning…" : "Scan this Mac"}
        </Button>
        <Button emphasis="soft" onClick={d.addFolder} disabled={d.scanning || !isDesktop()}>
          Add folder…
        </Button>
        {d.extraFolder ? <code>+ {d.extraFolder}</code> : null}
        <span data-testid="discover-status" className="pj-status">
          {status}
        </span>
      </div>

      <TabList
        idBase={tabsId}
        className="pj-discover-tabs"
        tabProps={chosenTabLook}
        tabs={[
          { id: "link", label: `Link existing (${l}${a > 0 ? ` · ${a} done` : ""})` },
          { id: "import", label: `Add as projects (${i})` },
        ]}
        selected={d.tab}
        onSelect={d.setTab}
      />

      {!isDesktop() ? <div className="pj-box">Open Druvo Desktop — browser cannot see your local disk.</div> : null}
      {d.scanError ? (
        <div role="alert" className="pj-box">
          {d.scanError}
        </div>
      ) : null}
      {d.saveError ? (
        <div role="alert" className="pj-box">
          {d.saveError}
        </div>
      ) : null}
      {d.scanning && d.matches.length === 0 && d.candidates.length === 0 ? <div className="pj-text">Scanning disk for .git folders…</div> : null}

      <TabPanel idBase={tabsId} selected={d.tab}>
        {d.tab === "link" ? (
          <div>
            {d.scanned && d.scanned.length > 0 && d.matches.length === 0 ? (
              <div className="pj-found">
                <div>
                  Found {d.scanned.length} git folders{i > 0 ? ` · ${i} can be added as projects` : ", but none match org projects"}
                </div>
                <div className="pj-found-note">
                  {i > 0
                    ? "No existing Druvo projects matched. Import folders to create projects and register them on this Mac."
                    : "Nothing left to import (already known paths or filtered noise)."}
                </div>
                {i > 0 ? (
                  <span>
                    <Button emphasis="soft" onClick={d.selectSuggested}>
                      Add projects from folders →
                    </Button>
                  </span>
                ) : null}
              </div>
            ) : null}
            {d.matches.map((m) => (
              <Checkbox
                key={m.projectId}
                className="pj-row"
                data-dim={m.alreadyLinked}
                checked={m.alreadyLinked || d.linkSelection.has(m.projectId)}
                disabled={m.alreadyLinked || d.saving}
                onChange={() => d.toggleLink(m.projectId)}
                label={
                  <>
                    <span className="pj-row-body">
                      <span>
                        <strong>{m.projectName}</strong> <span className="pj-row-how">{m.alreadyLinked ? "on this Mac" : `via ${HOW_LABELS[m.how]}`}</span>
                      </span>
                      <code title={m.path} className="pj-row-path">
                        {m.path}
                      </code>
                    </span>
                  </>
                }
              />
            ))}
          </div>
        ) : (
          <div>
            <div className="pj-import-note">
              Folders not yet Druvo projects. Import creates each project and links the path on this Mac.
              {i > 0 ? (
                <Button emphasis="soft" kind="quiet" onClick={d.selectSuggested}>
                  Select suggested ({suggested})
                </Button>
              ) : null}
            </div>
            {i === 0 && !d.scanning ? (
              <div className="pj-text">{d.scanned ? "No unmatched folders (already linked or filtered as noise)." : "Scan first to find folders."}</div>
            ) : null}
            {d.candidates.map((c) => (
              <Checkbox
                key={c.path}
                className="pj-row"
                checked={d.importSelection.has(c.path)}
                disabled={d.saving}
                onChange={() => d.toggleImport(c.path)}
                label={
                  <>
                    <span className="pj-row-body">
                      <span>
                        <strong>{c.name}</strong> <span className="pj-row-how">new · {providerLabel(c.provider)}</span>
                        {c.branch ? <span className="pj-row-branch">{c.branch}</span> : null}
                      </span>
                      <code title={c.path} className="pj-row-path">
                        {c.path}
                      </code>
                      {c.remoteUrl ? <code className="pj-row-remote">{c.remoteUrl}</code> : null}
                    </span>
                  </>
                }
              />
            ))}
          </div>
        )}
      </TabPanel>

      <div className="pj-discover-buttons">
        {d.tab === "link" ? (
          <>
            <Button emphasis="soft" onClick={d.selectAllLinks} disabled={l === 0}>
              Select all to link ({l})
            </Button>
            <Button emphasis="soft" onClick={d.clearLinks}>
              Clear
            </Button>
            {l === 0 && i > 0 ? (
              <Button emphasis="soft" onClick={d.selectSuggested}>
                Add as new projects ({i}) →
              </Button>
            ) : null}
          </>
        ) : (
          <>
            <Button emphasis="soft" onClick={d.selectAllImports} disabled={i === 0}>
              Select all ({i})
            </Button>
            <Button emphasis="soft" onClick={d.selectSuggested} disabled={i === 0}>
              Suggested ({suggested})
            </Button>
            <Button emphasis="soft" onClick={d.clearImports}>
              Clear
            </Button>
          </>
        )}
        <Button emphasis="soft" onClick={props.onClose}>
          Close
        </Button>
        <Button emphasis="soft" kind="primary" onClick={d.save} disabled={d.saving || nothingSelected || !deviceId} data-testid="discover-save">
          {primaryButtonLabel(d.selectedLinks.length, d.selectedImports.length, d.tab, d.saving)}
        </Button>
      </div>
    </Dialog>
  );
}
