// Saving a deliverable as a Markdown, JSON, PDF or Word file. The PDF and
// Word libraries load on their first use.
import { deliverableExportJson, safeExportName, type ExportOptions } from "./model";

export type ExportFormat = "md" | "json" | "pdf" | "docx";

const RELEASE_MS = 5000;

/** Hands a file to the browser's download under `name`; its temporary address goes after 5 s. */
export function saveBlob(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  a.rel = "noopener";
  a.style.display = "none";
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), RELEASE_MS);
}

export const saveText = (text: string, name: string, type: string) => saveBlob(new Blob([text], { type }), name);

/** Settles once the file has been handed to the download. */
export async function exportDeliverable(format: ExportFormat, options: ExportOptions): Promise<void> {
  const name = safeExportName(options.filename);
  switch (format) {
    case "md":
      return saveText(options.content, `${name}.md`, "text/markdown;charset=utf-8");
    case "json":
      return saveText(deliverableExportJson(options, new Date()), `${name}.json`, "application/json;charset=utf-8");
    case "pdf": {
      const { pdfBlob } = await import("./pdfExport");
      return saveBlob(await pdfBlob(options.content, name), `${name}.pdf`);
    }
    case "docx": {
      const { wordBlob } = await import("./wordExport");
      return saveBlob(await wordBlob(options.content), `${name}.docx`);
    }
  }
}

export const EXPORT_FORMATS: ReadonlyArray<{ format: ExportFormat; label: string; description: string; mark: string }> = [
  { format: "md", label: "Markdown", description: ".md — raw text", mark: "M" },
  { format: "pdf", label: "PDF", description: ".pdf — print ready", mark: "P" },
  { format: "docx", label: "Word", description: ".docx — editable doc", mark: "W" },
  { format: "json", label: "JSON", description: ".json — structured data", mark: "J" },
];
