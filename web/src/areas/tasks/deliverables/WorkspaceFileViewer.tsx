import { useEffect, useRef, useState } from "react";
import { api, type WorkspaceFile, useQuery } from "../../../frame/backend";
import { Button, Loading, useFlash } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { Modal } from "../../../frame/page";
import { DownloadMenu, useExport } from "./DownloadMenu";
import { exportDeliverable } from "./exportDeliverable";
import { GoogleDocsButton } from "./GoogleDocsButton";
import { isMarkdownFile, lastSegment, readFromDisk, sizeLabel, withoutExtension, type DiskAnswer, type FileSource } from "./workspaceFile";
import "./deliverables.css";

export interface WorkspaceFileViewerProps {
  path: string;
  onClose: () => void;
}

type Shown = { state: "loading" } | { state: "file"; file: WorkspaceFile; source: FileSource } | { state: "error"; message: string };

const VIEWER_FORMATS = ["md", "pdf", "docx"] as const;

/** One file an agent wrote, by its workspace path: from the database, else from the helper endpoints. */
export function WorkspaceFileViewer({ path, onClose }: WorkspaceFileViewerProps) {
  const fromDb = useQuery(api.agentLogs.getFileByPath, { filePath: path });
  const [disk, setDisk] = useState<DiskAnswer | undefined>();
  const asked = useRef(false);
  const alive = useRef(true);
  const [copied, flash] = useFlash<boolean>(2000);
  const [exporting, runExport] = useExport();

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);
  useEffect(() => {
    // Once per mount, and only when the database knows no such file.
    if (fromDb !== null || asked.current) return;
    asked.current = true;
    void readFromDisk(path).then((answer) => {
      if (alive.current) setDisk(answer);
    });
  }, [fromDb, path]);

  const shown: Shown = fromDb
    ? { state: "file", file: fromDb, source: "DB" }
    : fromDb === undefined || disk === undefined
      ? { state: "loading" }
      : "file" in disk
        ? { state: "file", file: disk.file, source: disk.source }
        : { state: "error", message: disk.error };

  const copy = async (text: string) => {
    await navigator.clipboard.writeText(text);
    flash(true);
  };

  const name = shown.state === "file" ? shown.file.filename || lastSegment(path) : lastSegment(path);
  return (
    <Modal title={`File ${name}`} onClose={onClose} width={880} testId="workspace-file-viewer">
      <div className="dlv-viewer-head">
        <div className="dlv-viewer-name">
          <strong>{name}</strong>
          <div className="dlv-viewer-path">
            <code>{shown.state === "file" ? shown.file.path : path}</code>
            {shown.state === "file" && (
              <>
                {" "}
                <span>{sizeLabel(shown.file.size)}</span>{" "}
                <span className="dlv-pill" data-testid="file-source">
                  {shown.source}
                </span>
              </>
            )}
          </div>
        </div>
        <Button className="dlv-button" onClick={() => void copy(path)}>
          {copied ? "Copied!" : "Copy Path"}
        </Button>
        {shown.state === "file" && (
          <>
            <Button className="dlv-button" onClick={() => void copy(shown.file.content)}>
              Copy Content
            </Button>
            <DownloadMenu
              exporting={exporting}
              formats={VIEWER_FORMATS}
              onExport={(format) => {
                const base = withoutExtension(name);
                void runExport(() => exportDeliverable(format, { content: shown.file.content, filename: base, taskTitle: base }));
              }}
            />
            <GoogleDocsButton title={withoutExtension(name)} markdown={shown.file.content} />
          </>
        )}
        <Button className="dlv-button" aria-label="Close" onClick={onClose}>
          ✕
        </Button>
      </div>
      <div className="dlv-viewer-body">
        {shown.state === "loading" && <Loading label="Loading file..." />}
        {shown.state === "error" && (
          <div role="alert">
            <strong>{shown.message}</strong>
            <div className="dlv-viewer-path">
              <code>{path}</code>
            </div>
          </div>
        )}
        {shown.state === "file" &&
          (isMarkdownFile(name) ? (
            <MarkdownOutput content={shown.file.content} />
          ) : (
            <pre className="dlv-raw" data-testid="file-text">
              {shown.file.content}
            </pre>
          ))}
      </div>
    </Modal>
  );
}
