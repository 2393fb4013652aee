import { useState } from "react";
import { toast } from "sonner";
import { documentColors } from "../../frame/design";
import { saveText } from "./exportDeliverable";
import { HtmlPreviewFrame } from "./HtmlPreviewFrame";
import { htmlFileName } from "./model";
import { openSandboxedPage, sandboxFor } from "./sandboxPage";

export interface PreviewPageProps {
  title: string;
  html: string;
  /** An assembled page may run its scripts; a converted document runs nothing. */
  runsScripts: boolean;
  url?: string;
  height: string;
}

const RELEASE_MS = 5000;

/** Opens a page built from agent output in a new tab, or says why it could not. */
export function openPageInNewTab(html: string, title: string, runsScripts: boolean, releaseMs: number): void {
  if (!openSandboxedPage(html, title, runsScripts, releaseMs)) toast.error("Couldn't open a new tab here — use Download HTML instead.");
}

/** A page built from agent output in the preview frame, in a sandboxed inline frame cut off from the app. */
export function PreviewPage({ title, html, runsScripts, url, height }: PreviewPageProps) {
  const [loads, setLoads] = useState(0);
  return (
    <HtmlPreviewFrame
      title={title}
      url={url}
      height={height}
      onRefresh={() => setLoads((n) => n + 1)}
      onDownload={() => saveText(html, htmlFileName(title), "text/html")}
      onOpenExternal={() => openPageInNewTab(html, title, runsScripts, RELEASE_MS)}
    >
      <iframe key={loads} title="preview" sandbox={sandboxFor(runsScripts)} referrerPolicy="no-referrer" srcDoc={html} className="druvo-preview-iframe" style={{ background: documentColors.paper }} />
    </HtmlPreviewFrame>
  );
}
