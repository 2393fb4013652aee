import { useEffect, useRef, useState } from "react";
import { runCall } from "../../frame/backend/useCall";
import { Button } from "../../frame/design";
import { EXPORT_FORMATS, type ExportFormat } from "./exportDeliverable";

export interface DownloadMenuProps {
  exporting: boolean;
  /** The panel offers all four formats, the viewer the first three. */
  formats?: readonly ExportFormat[];
  onExport: (format: ExportFormat) => void;
}

/** "Download" and its menu of formats; closes on a choice or a press outside it. */
export function DownloadMenu({ exporting, formats, onExport }: DownloadMenuProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const onDown = (e: MouseEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onDown);
    return () => document.removeEventListener("mousedown", onDown);
  }, [open]);
  const shown = EXPORT_FORMATS.filter((f) => !formats || formats.includes(f.format));
  return (
    <div className="druvo-dlv-menu" ref={box}>
      <Button className="druvo-dlv-button" aria-haspopup="menu" aria-expanded={open} disabled={exporting} onClick={() => setOpen(!open)}>
        {exporting ? "Exporting..." : "Download"}
      </Button>
      {open && (
        <div role="menu" aria-label="Download as">
          {shown.map((f) => (
            <Button
              key={f.format}
              role="menuitem"
              onClick={() => {
                setOpen(false);
                onExport(f.format);
              }}
            >
              <span className="druvo-dlv-mark">{f.mark}</span>
              <span className="druvo-dlv-stack">
                <strong>{f.label}</strong>
                <small>{f.description}</small>
              </span>
            </Button>
          ))}
        </div>
      )}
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
