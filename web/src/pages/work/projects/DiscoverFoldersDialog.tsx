import { inDesktop } from "../../../frame/desktop";
import { palette } from "../../../frame/design/palette";
import { useThemeTokens } from "../../../frame/design/theme";
import { FALLBACK_LABEL } from "./model";
import { HOW_LABELS, primaryButtonLabel, providerLabel, type DiscoveryProject } from "./discovery";
import { Button, Modal, buttonStyle } from "./ui";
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
  const t = useThemeTokens();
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
  const box = { padding: "8px 10px", borderRadius: 8, border: `1px solid ${palette.coral}`, color: t.fg, fontSize: 12, whiteSpace: "pre-wrap" as const };
  const row = (dim: boolean) => ({ display: "flex", gap: 8, alignItems: "flex-start", padding: "6px 4px", borderBottom: `1px solid ${t.lineSoft}`, opacity: dim ? 0.55 : 1, fontSize: 13 });
  const tabButton = (value: "link" | "import", text: string) => (
    <button type="button" role="tab" aria-selected={d.tab === value} onClick={() => d.setTab(value)} style={buttonStyle(t, d.tab === value ? "primary" : "plain")}>
      {text}
    </button>
  );
  const nothingSelected = d.selectedLinks.length === 0 && d.selectedImports.length === 0;

  return (
    <Modal title="Discover folders on this Mac" onClose={props.onClose} width={760} testId="discover-folders">
      <div style={{ display: "flex", justifyContent: "space-between", gap: 12 }}>
        <div>
          <h2 style={{ margin: 0, fontSize: 18 }}>Discover folders on this Mac</h2>
          <p style={{ margin: "4px 0", fontSize: 13, color: t.fgSoft }}>
            Scan for git repos, <em>link</em> existing Druvo projects, or <em>import</em> new folders as projects on <em>{deviceLabel || FALLBACK_LABEL}</em>.
          </p>
          <div style={{ fontSize: 11, color: t.fgMuted, fontFamily: palette.mono }}>
            {deviceId ? <span title={deviceId}>device id: {deviceId}</span> : "Waiting for this Mac’s device id…"}
          </div>
        </div>
        <div style={{ alignSelf: "flex-start" }}>
          <Button kind="quiet" label="Close" onClick={props.onClose}>
            ✕
          </Button>
        </div>
      </div>

      <div style={{ display: "flex", gap: 8, alignItems: "center", margin: "12px 0", flexWrap: "wrap" }}>
        <Button onClick={d.scan} disabled={d.scanning || !inDesktop}>
          {d.scanning ? "Scanning…" : "Scan this Mac"}
        </Button>
        <Button onClick={d.addFolder} disabled={d.scanning || !inDesktop}>
          Add folder…
        </Button>
        {d.extraFolder ? <code style={{ fontSize: 12 }}>+ {d.extraFolder}</code> : null}
        <span data-testid="discover-status" style={{ fontSize: 12, color: t.fgMuted }}>
          {status}
        </span>
      </div>

      <div role="tablist" style={{ display: "flex", gap: 6, marginBottom: 10 }}>
        {tabButton("link", `Link existing (${l}${a > 0 ? ` · ${a} done` : ""})`)}
        {tabButton("import", `Add as projects (${i})`)}
      </div>

      {!inDesktop ? <div style={box}>Open Druvo Desktop — browser cannot see your local disk.</div> : null}
      {d.scanError ? <div role="alert" style={box}>{d.scanError}</div> : null}
      {d.saveError ? <div role="alert" style={box}>{d.saveError}</div> : null}
      {d.scanning && d.matches.length === 0 && d.candidates.length === 0 ? <div style={{ fontSize: 13 }}>Scanning disk for .git folders…</div> : null}

      {d.tab === "link" ? (
        <div>
          {d.scanned && d.scanned.length > 0 && d.matches.length === 0 ? (
            <div style={{ fontSize: 13, display: "flex", flexDirection: "column", gap: 6 }}>
              <div>
                Found {d.scanned.length} git folders{i > 0 ? ` · ${i} can be added as projects` : ", but none match org projects"}
              </div>
              <div style={{ color: t.fgSoft }}>
                {i > 0
                  ? "No existing Druvo projects matched. Import folders to create projects and register them on this Mac."
                  : "Nothing left to import (already known paths or filtered noise)."}
              </div>
              {i > 0 ? (
                <span>
                  <Button onClick={d.selectSuggested}>Add projects from folders →</Button>
                </span>
              ) : null}
            </div>
          ) : null}
          {d.matches.map((m) => (
            <label key={m.projectId} style={row(m.alreadyLinked)}>
              <input
                type="checkbox"
                checked={m.alreadyLinked || d.linkSelection.has(m.projectId)}
                disabled={m.alreadyLinked || d.saving}
                onChange={() => d.toggleLink(m.projectId)}
              />
              <span style={{ display: "flex", flexDirection: "column", gap: 2, minWidth: 0 }}>
                <span>
                  <strong>{m.projectName}</strong>{" "}
                  <span style={{ color: t.fgMuted, fontSize: 12 }}>{m.alreadyLinked ? "on this Mac" : `via ${HOW_LABELS[m.how]}`}</span>
                </span>
                <code title={m.path} style={{ fontSize: 11, color: t.fgSoft, overflowWrap: "anywhere" }}>
                  {m.path}
                </code>
              </span>
            </label>
          ))}
        </div>
      ) : (
        <div>
          <div style={{ fontSize: 12, color: t.fgSoft, display: "flex", gap: 8, alignItems: "center", marginBottom: 6 }}>
            Folders not yet Druvo projects. Import creates each project and links the path on this Mac.
            {i > 0 ? (
              <Button kind="quiet" onClick={d.selectSuggested}>
                Select suggested ({suggested})
              </Button>
            ) : null}
          </div>
          {i === 0 && !d.scanning ? (
            <div style={{ fontSize: 13 }}>{d.scanned ? "No unmatched folders (already linked or filtered as noise)." : "Scan first to find folders."}</div>
          ) : null}
          {d.candidates.map((c) => (
            <label key={c.path} style={row(false)}>
              <input type="checkbox" checked={d.importSelection.has(c.path)} disabled={d.saving} onChange={() => d.toggleImport(c.path)} />
              <span style={{ display: "flex", flexDirection: "column", gap: 2, minWidth: 0 }}>
                <span>
                  <strong>{c.name}</strong> <span style={{ color: t.fgMuted, fontSize: 12 }}>new · {providerLabel(c.provider)}</span>
                  {c.branch ? <span style={{ marginLeft: 6, fontFamily: palette.mono, fontSize: 11 }}>{c.branch}</span> : null}
                </span>
                <code title={c.path} style={{ fontSize: 11, color: t.fgSoft, overflowWrap: "anywhere" }}>
                  {c.path}
                </code>
                {c.remoteUrl ? <code style={{ fontSize: 11, color: t.fgMuted }}>{c.remoteUrl}</code> : null}
              </span>
            </label>
          ))}
        </div>
      )}

      <div style={{ display: "flex", gap: 8, marginTop: 14, flexWrap: "wrap", justifyContent: "flex-end" }}>
        {d.tab === "link" ? (
          <>
            <Button onClick={d.selectAllLinks} disabled={l === 0}>
              Select all to link ({l})
            </Button>
            <Button onClick={d.clearLinks}>Clear</Button>
            {l === 0 && i > 0 ? (
              <Button onClick={d.selectSuggested}>
                Add as new projects ({i}) →
              </Button>
            ) : null}
          </>
        ) : (
          <>
            <Button onClick={d.selectAllImports} disabled={i === 0}>
              Select all ({i})
            </Button>
            <Button onClick={d.selectSuggested} disabled={i === 0}>
              Suggested ({suggested})
            </Button>
            <Button onClick={d.clearImports}>Clear</Button>
          </>
        )}
        <Button onClick={props.onClose}>Close</Button>
        <Button kind="primary" onClick={d.save} disabled={d.saving || nothingSelected || !deviceId} testId="discover-save">
          {primaryButtonLabel(d.selectedLinks.length, d.selectedImports.length, d.tab, d.saving)}
        </Button>
      </div>
    </Modal>
  );
}
