import type { AgentLog } from "../../../frame/backend";
import { bundleHtmlFiles, extractCodeBlocks, hasHtmlFiles } from "./files";
import { markdownToHtmlDocument } from "./htmlDocument";
import { completionsOf } from "./model";
import { PreviewPage } from "./PreviewPage";
import "./deliverables.css";

export const NO_OUTPUT_YET = "No output yet — agent is working on this task.";

/** The page the drawer's Preview tab shows: the newest completion's web page, or its text as a document. */
export function drawerPreviewPage(logs: readonly AgentLog[], title: string): { html: string; runsScripts: boolean } {
  const text = completionsOf(logs).at(-1)?.content ?? "";
  const files = extractCodeBlocks(text);
  if (files.length > 0 && hasHtmlFiles(files)) return { html: bundleHtmlFiles(files), runsScripts: true };
  return { html: markdownToHtmlDocument(text || NO_OUTPUT_YET, title), runsScripts: false };
}

/** The preview frame of the drawer's Preview tab, filling its column. */
export function DrawerPreview({ logs, title }: { logs: readonly AgentLog[]; title: string }) {
  const { html, runsScripts } = drawerPreviewPage(logs, title);
  return (
    <div className="dlv-preview-column" data-testid="drawer-preview">
      <PreviewPage title={title} html={html} runsScripts={runsScripts} height="calc(100vh - 190px)" />
    </div>
  );
}
