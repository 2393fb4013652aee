import { useEffect, useMemo, useRef, useState } from "react";
import { api, type AgentLog, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Loading, Tabs, TextArea } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { AttachOutput } from "./AttachOutput";
import { DownloadMenu, useExport } from "./DownloadMenu";
import { exportDeliverable } from "./exportDeliverable";
import { bundleHtmlFiles, classifyDeliverable, extractCodeBlocks, extractRemotionInfo, hasHtmlFiles, isRemotionDeliverable, replaceCodeBlocks } from "./files";
import { FilesView } from "./FilesView";
import { GoogleDocsButton } from "./GoogleDocsButton";
import { markdownToHtmlDocument } from "./htmlDocument";
import { appAddress, CLASS_LABELS, completionsOf, documentChip, documentsOf, previousVersions, selectBestOutput, versionsHeading, type Output } from "./model";
import { openPageInNewTab, PreviewPage } from "./PreviewPage";
import { RemotionPanel } from "./RemotionPanel";
import { WorkspaceFileViewer } from "./WorkspaceFileViewer";
import "./deliverables.css";

export interface DeliverablesViewProps {
  taskId: string;
  taskTitle: string;
  taskStatus: string;
  assignedTo?: string;
  onRequestChanges?: () => void;
}

type View = "rendered" | "preview" | "files" | "raw";

/** An edit belongs to the output it started on, whatever arrives meanwhile. */
interface Edit {
  logId: string;
  stored: string;
  buffer: string;
  files: Map<number, string>;
}

const startEdit = (o: Output): Edit => ({ logId: o._id, stored: o.content, buffer: o.content, files: new Map() });
const editChanged = (e: Edit) => e.buffer !== e.stored || e.files.size > 0;

const OPEN_RELEASE_MS = 10000;
const STATUS_MS = 2000;
const COPIED_MS = 2000;
// The logs while they load, one for every render, so what is worked out from them is not worked out again.
const none: never[] = [];

const asOutput = (l: AgentLog): Output => ({ _id: l._id, content: l.content ?? "", timestamp: l.timestamp, metadata: l.metadata });

/** A task's deliverable: read, preview, browse its files, edit and save, export, send, and its earlier versions. */
export function DeliverablesView({ taskId, taskTitle, taskStatus, assignedTo, onRequestChanges }: DeliverablesViewProps) {
  const logs = useQuery(api.agentLogs.getByTask, { taskId, limit: 100 });
  const messages = useQuery(api.messages.listByTask, { taskId });
  const updateContent = useMutation(api.agentLogs.updateContent);

  const [view, setView] = useState<View>("rendered");
  const [documentId, setDocumentId] = useState<string | null>(null);
  const [editing, setEditing] = useState(false);
  const [edit, setEdit] = useState<Edit | null>(null);
  const [fileIndex, setFileIndex] = useState(0);
  const [fullscreen, setFullscreen] = useState(false);
  const [status, setStatus] = useState<"Saved" | "Save failed" | null>(null);
  const { run, busy: saving } = useCall();
  const [copied, setCopied] = useState(false);
  const [viewerPath, setViewerPath] = useState<string | null>(null);
  const [exporting, runExport] = useExport();
  const timers = useRef<Array<ReturnType<typeof setTimeout>>>([]);
  useEffect(() => () => timers.current.forEach(clearTimeout), []);
  const later = (fn: () => void, ms: number) => timers.current.push(setTimeout(fn, ms));

  const all = logs ?? none;
  const best = useMemo(() => selectBestOutput(all, messages), [all, messages]);
  const documents = documentsOf(all);
  const selectedDoc = documentId ? documents.find((d) => d._id === documentId) : undefined;
  const selected: Output | undefined = selectedDoc ? asOutput(selectedDoc) : best;

  // Another output on show: an edit without changes moves to it; one with
  // changes stays on the output it was made on.
  useEffect(() => {
    if (!selected) return;
    setEdit((e) => (e && e.logId !== selected._id && !editChanged(e) ? startEdit(selected) : e));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `selected` is a new object on every render; only another output's id moves the edit
  }, [selected?._id]);

  useEffect(() => {
    if (!fullscreen) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") setFullscreen(false);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [fullscreen]);

  if (logs === undefined) return <Loading label="Loading deliverable..." />;
  if (!selected) return <AttachOutput taskId={taskId} taskStatus={taskStatus} assignedTo={assignedTo} />;

  const active = editing ? edit : null;
  const shownText = active ? active.buffer : selected.content;
  const files = extractCodeBlocks(shownText);
  const remotion = files.length > 0 && isRemotionDeliverable(files);
  const htmlFiles = files.length > 0 && hasHtmlFiles(files);
  const contentType = classifyDeliverable(selected.content);
  const badge = remotion ? "Remotion Video" : CLASS_LABELS[contentType];
  const shownView: View = view === "files" && files.length === 0 ? "rendered" : view;
  const changed = active !== null && editChanged(active);
  const staleEdit = active !== null && active.logId !== selected._id;
  const completions = completionsOf(all);
  const versions = completions.length > 1 ? previousVersions(all) : [];

  const boxHeight = fullscreen ? "calc(100vh - 160px)" : "500px";
  const update = (fn: (e: Edit) => Edit) => setEdit((e) => (e ? fn(e) : e));

  const beginEdit = () => {
    setEdit(startEdit(selected));
    setEditing(true);
  };
  const cancelEdit = () => {
    setEditing(false);
    setEdit(null);
  };
  const save = async () => {
    if (!active) return;
    setStatus(null);
    const text = shownView === "files" && active.files.size > 0 ? replaceCodeBlocks(active.stored, active.files) : active.buffer;
    const saved = await run(() => updateContent({ logId: active.logId, content: text }), { fallback: "Save failed" });
    if (!saved.ok) {
      setStatus("Save failed");
      return;
    }
    setStatus("Saved");
    setEditing(false);
    setEdit(null);
    later(() => setStatus(null), STATUS_MS);
  };
  const copyText = async (text: string) => {
    await navigator.clipboard.writeText(text);
    setCopied(true);
    later(() => setCopied(false), COPIED_MS);
  };
  const exportAs = (format: Parameters<typeof exportDeliverable>[0]) =>
    void runExport(() => exportDeliverable(format, { content: shownText, filename: taskTitle, taskTitle, agentId: assignedTo, contentType }));
  const openDeliverable = () => {
    if (htmlFiles) openPageInNewTab(bundleHtmlFiles(files), taskTitle, true, OPEN_RELEASE_MS);
    else exportAs("md");
  };

  const viewTabs: Array<[View, string]> = [
    ["rendered", "Formatted"],
    ["preview", "Preview"],
    ...(files.length > 0 ? [["files", `Files (${files.length})`] as [View, string]] : []),
    ["raw", "Raw"],
  ];

  const header = (
    <div className="dlv-head">
      <span className="dlv-badge" data-testid="deliverable-class">
        {badge}
      </span>
      {assignedTo && <span className="dlv-pill">by {assignedTo}</span>}
      {(taskStatus === "review" || taskStatus === "done") && <span className="dlv-pill">Ready for review</span>}
      {status && (
        <span className="dlv-saved" role="status" data-saved={status === "Saved"}>
          {status}
        </span>
      )}
      <span className="dlv-grow" />
      {!editing && (
        <Button className="dlv-button" title="Open or download the finished deliverable" onClick={openDeliverable}>
          Open deliverable
        </Button>
      )}
      {editing && changed && (
        <Button className="dlv-button" disabled={saving} onClick={() => void save()}>
          {saving ? "Saving..." : "Save Changes"}
        </Button>
      )}
      <Button className="dlv-button" onClick={editing ? cancelEdit : beginEdit}>
        {editing ? "Cancel" : "Edit"}
      </Button>
      <Button className="dlv-button" onClick={() => void copyText(shownText)}>
        {copied ? "Copied!" : "Copy All"}
      </Button>
      <DownloadMenu exporting={exporting} onExport={exportAs} />
      <GoogleDocsButton title={taskTitle} markdown={shownText} />
      {onRequestChanges && (
        <Button className="dlv-button" title="Request changes to this output" onClick={onRequestChanges}>
          Request Changes
        </Button>
      )}
      <Button
        className="dlv-button"
        title={fullscreen ? "Exit fullscreen (Esc)" : "Fullscreen"}
        aria-pressed={fullscreen}
        onClick={() => setFullscreen(!fullscreen)}
      >
        ⛶
      </Button>
    </div>
  );

  const editor = (
    <TextArea
      label="Edit deliverable"
      hideLabel
      className="dlv-textarea"
      style={{ height: boxHeight }}
      value={active?.buffer ?? ""}
      onChange={(e) => {
        const buffer = e.target.value;
        update((x) => ({ ...x, buffer }));
      }}
    />
  );

  return (
    <div className="dlv" data-fullscreen={fullscreen} data-testid="deliverables-view">
      {fullscreen && (
        <div className="dlv-fullbar">
          <strong>{taskTitle}</strong>
          <span className="dlv-badge">{badge}</span>
          <span className="dlv-grow" />
          <Button className="dlv-button" title="Close fullscreen (Esc)" aria-label="Close fullscreen" onClick={() => setFullscreen(false)}>
            ✕
          </Button>
        </div>
      )}
      {header}
      {staleEdit && <div className="dlv-pill">A newer output arrived; this edit stays on the output it was started on.</div>}
      {documents.length > 0 && (
        <div className="dlv-chips" role="group" aria-label="Documents">
          <span className="dlv-chip" aria-current={!selectedDoc}>
            <Button onClick={() => setDocumentId(null)}>Summary</Button>
          </span>
          {documents.map((d, i) => {
            const chip = documentChip(d, i);
            return (
              <span key={d._id} className="dlv-chip" aria-current={selectedDoc?._id === d._id}>
                <Button title={chip.tooltip} onClick={() => setDocumentId(d._id)}>
                  {chip.label}
                </Button>
                {d.metadata?.path && (
                  <Button title="Open from disk" aria-label={`Open ${chip.label} from disk`} onClick={() => setViewerPath(d.metadata!.path!)}>
                    ↗
                  </Button>
                )}
              </span>
            );
          })}
        </div>
      )}
      <Tabs className="dlv-tabs" label="Deliverable views" tabs={viewTabs.map(([id, label]) => ({ id, label }))} selected={shownView} onSelect={setView}>
        {shownView === "rendered" &&
          (editing ? (
            editor
          ) : (
            <div className="dlv-box" style={{ maxHeight: boxHeight }} data-testid="deliverable-formatted">
              <MarkdownOutput content={shownText} onFileClick={setViewerPath} />
            </div>
          ))}
        {shownView === "raw" &&
          (editing ? (
            editor
          ) : (
            <div className="dlv-box" style={{ maxHeight: boxHeight }}>
              <pre className="dlv-raw" data-testid="deliverable-raw">
                {shownText}
              </pre>
            </div>
          ))}
        {shownView === "files" && (
          <FilesView
            files={files}
            selected={fileIndex}
            onSelect={setFileIndex}
            editing={editing}
            edits={active?.files ?? new Map()}
            onEdit={(i, text) => update((x) => ({ ...x, files: new Map(x.files).set(i, text) }))}
            height={fullscreen ? "calc(100vh - 160px)" : "400px"}
          />
        )}
        {shownView === "preview" &&
          (remotion ? (
            <RemotionPanel
              info={extractRemotionInfo(files)}
              fileCount={files.length}
              copied={copied}
              onCopy={(text) => void copyText(text)}
              onViewSource={(path) => {
                setFileIndex(
                  Math.max(
                    0,
                    files.findIndex((f) => f.path === path),
                  ),
                );
                setView("files");
              }}
              maxHeight={fullscreen ? "70vh" : "500px"}
            />
          ) : (
            <PreviewPage
              title={taskTitle}
              html={htmlFiles ? bundleHtmlFiles(files) : markdownToHtmlDocument(shownText, taskTitle)}
              runsScripts={htmlFiles}
              url={htmlFiles ? appAddress(taskTitle) : undefined}
              height={fullscreen ? "calc(70vh - 72px)" : "430px"}
            />
          ))}
      </Tabs>
      {versions.length > 0 && (
        <details className="dlv-versions">
          <summary>{versionsHeading(versions.length)}</summary>
          {versions.map((v) => (
            <div key={v.log._id} className="dlv-version">
              <strong>{v.label}</strong> <span>{v.log.timestamp !== undefined ? new Date(v.log.timestamp).toLocaleString() : ""}</span>
              <pre>{v.preview}</pre>
            </div>
          ))}
        </details>
      )}
      {viewerPath && <WorkspaceFileViewer path={viewerPath} onClose={() => setViewerPath(null)} />}
    </div>
  );
}
