import { useState, type ReactNode } from "react";
import { Button } from "../../../frame/design";
import { slugTitle } from "./model";

export type PreviewDevice = "desktop" | "tablet" | "mobile";

export const previewDeviceWidths: Readonly<Record<PreviewDevice, string>> = { desktop: "100%", tablet: "768px", mobile: "375px" };
// The title bar's window buttons, coloured by deliverables.css.
const windowDotNames = ["red", "yellow", "green"] as const;
const DEVICE_TOOLTIPS: Readonly<Record<PreviewDevice, string>> = { desktop: "desktop (full)", tablet: "tablet (768px)", mobile: "mobile (375px)" };

export interface HtmlPreviewFrameProps {
  title: string;
  url?: string;
  children: ReactNode;
  onRefresh?: () => void;
  onDownload?: () => void;
  onOpenExternal?: () => void;
  height?: string;
}

/** A browser-like frame around a page: title bar, toolbar with address and device widths, and the page. */
export function HtmlPreviewFrame({ title, url, children, onRefresh, onDownload, onOpenExternal, height = "500px" }: HtmlPreviewFrameProps) {
  const [device, setDevice] = useState<PreviewDevice>("desktop");
  return (
    <div className="dlv-preview" data-testid="html-preview-frame" data-device={device}>
      <div className="dlv-preview-titlebar">
        <span className="dlv-preview-dots" aria-hidden="true">
          {windowDotNames.map((name) => (
            <span key={name} data-dot={name} />
          ))}
        </span>
        <span className="dlv-preview-title">{title}</span>
      </div>
      <div className="dlv-preview-toolbar">
        <Button disabled aria-label="Back">
          ←
        </Button>
        <Button disabled aria-label="Forward">
          →
        </Button>
        {onRefresh && (
          <Button title="Refresh" aria-label="Refresh" onClick={onRefresh}>
            ↻
          </Button>
        )}
        <span className="dlv-preview-address" data-testid="preview-address">
          <span aria-hidden="true">🔒</span>
          {url ?? `preview://${slugTitle(title)}`}
        </span>
        <span className="dlv-preview-devices" role="group" aria-label="Device width">
          {(Object.keys(previewDeviceWidths) as PreviewDevice[]).map((d) => (
            <Button key={d} title={DEVICE_TOOLTIPS[d]} aria-pressed={device === d} onClick={() => setDevice(d)}>
              {d}
            </Button>
          ))}
        </span>
        {onDownload && (
          <Button title="Download HTML" aria-label="Download HTML" onClick={onDownload}>
            ⤓
          </Button>
        )}
        {onOpenExternal && (
          <Button title="Open in new tab" aria-label="Open in new tab" onClick={onOpenExternal}>
            ↗
          </Button>
        )}
      </div>
      <div className="dlv-preview-body" style={{ height }}>
        <div className="dlv-preview-page" style={{ width: previewDeviceWidths[device] }}>
          {children}
        </div>
      </div>
    </div>
  );
}
