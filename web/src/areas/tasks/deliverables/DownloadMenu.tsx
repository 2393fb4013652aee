import { useRef, useState } from "react";
import { runCall } from "../../../frame/backend";
import { Menu } from "../../../frame/design";
import { EXPORT_FORMATS, type ExportFormat } from "./exportDeliverable";

export interface DownloadMenuProps {
  exporting: boolean;
  /** The panel offers all four formats, the viewer the first three. */
  formats?: readonly ExportFormat[];
  onExport: (format: ExportFormat) => void;
}

/** "Download" and its menu of formats; closes on a choice or a press outside it. */
export function DownloadMenu({ exporting, formats, onExport }: DownloadMenuProps) {
  const shown = EXPORT_FORMATS.filter((f) => !formats || formats.includes(f.format));
  return (
    <div className="dlv-menu">
      <Menu
        buttonProps={{ className: "dlv-button", disabled: exporting }}
        button={exporting ? "Exporting..." : "Download"}
        menuLabel="Download as"
        items={shown.map((f) => ({
          key: f.format,
          className: "druvo-btn",
          label: (
            <>
              <span className="dlv-mark">{f.mark}</span>
              <span className="dlv-stack">
                <strong>{f.label}</strong>
                <small>{f.description}</small>
              </span>
            </>
          ),
          onSelect: () => onExport(f.format),
        }))}
      />
    </div>
  );
}

/** Runs one export at a time; a failure is told in a toast and leaves everything as it was. */
export function useExport(): [boolean, (run: () => Promise<void>) => Promise<void>] {
  const [exporting, setExporting] = useState(false);
  const busy = useRef(false);
  const run = async (task: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setExporting(true);
    await runCall(task, { fallback: "Export failed" });
    busy.current = false;
    setExporting(false);
  };
  return [exporting, run];
}
