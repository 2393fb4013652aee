import { useState } from "react";
import { toast } from "sonner";
import { isDesktop, openIsolatedPageWindow } from "../../../frame/desktop";
import { saveText } from "./exportDeliverable";
import { HtmlPreviewFrame } from "./HtmlPreviewFrame";
import { htmlFileName } from "./model";
import { PlacedPage } from "./PlacedPage";
import { openSandboxedPage, sandboxFor } from "./sandboxPage";
import { useIsolatedPage } from "./useIsolatedPage";

export interface PreviewPageProps {
  title: string;
  html: string;
  /** An assembled page may run its scripts; a converted document runs nothing. */
  runsScripts: boolean;
  url?: string;
  height: string;
}

const RELEASE_MS = 5000;
const NO_TAB = "Couldn't open a new tab here — use Download HTML instead.";
const NO_FRAME = "Couldn't show the page here — use Download HTML instead.";

/**
 * Opens a page built from agent output in a new tab, or says why it could
 * not. The desktop window shows it in a page window of the shell's own.
 */
export function openPageInNewTab(html: string, title: string, runsScripts: boolean, releaseMs: number): void {
  if (isDesktop()) {
    openIsolatedPageWindow({ html, title, runsScripts }).catch(() => toast.error(NO_TAB));
    return;
  }
  if (!openSandboxedPage(html, title, runsScripts, releaseMs)) toast.error(NO_TAB);
}

/**
 * A page built from agent output in the preview frame, in a sandboxed inline
 * frame cut off from the app. In the desktop window the shell serves the
 * page from an origin of its own, where its scripts and styles run under
 * the page's own policy rather than the app's, and shows it in a view of
 * its own over the frame, in a web process apart from the app's; Refresh
 * makes the page anew there.
 */
export function PreviewPage({ title, html, runsScripts, url, height }: PreviewPageProps) {
  const [loads, setLoads] = useState(0);
  const isolated = useIsolatedPage(isDesktop(), html, title, runsScripts, loads);
  const page = isDesktop() ? (
    <PlacedPage url={isolated && "url" in isolated ? isolated.url : null} title={title} />
  ) : (
    <iframe key={loads} title="preview" sandbox={sandboxFor(runsScripts)} referrerPolicy="no-referrer" srcDoc={html} className="dlv-preview-iframe" />
  );
  return (
    <HtmlPreviewFrame
      title={title}
      url={url}
      height={height}
      onRefresh={() => setLoads((n) => n + 1)}
      onDownload={() => saveText(html, htmlFileName(title), "text/html")}
      onOpenExternal={() => openPageInNewTab(html, title, runsScripts, RELEASE_MS)}
    >
      {isolated && "error" in isolated ? (
        <p role="alert" className="dlv-preview-refused">
          {NO_FRAME}
        </p>
      ) : (
        page
      )}
    </HtmlPreviewFrame>
  );
}
