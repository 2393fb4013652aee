import { useEffect, useRef, useState } from "react";
import { api, runCall, useMutation, useQuery } from "../../../frame/backend";
import { Button, Empty, Loading } from "../../../frame/design";
import { CodePane } from "./CodePane";
import { baseName } from "../deliverables/files";
import { commentsLabel, commentsOfFile, diffLanguageMap, folderOf, gitStatusBadges, unresolvedCount } from "./model";
import "../deliverables/deliverables.css";
import "./code.css";

export interface GitChangesViewProps {
  taskId: string;
  taskStatus: string;
}

/** The git change set the agents recorded for a task, file by file, with line comments. */
export function GitChangesView({ taskId, taskStatus }: GitChangesViewProps) {
  const changes = useQuery(api.agentLogs.getGitChanges, { taskId });
  const comments = useQuery(api.reviewComments.listByTask, { taskId }) ?? [];
  const add = useMutation(api.reviewComments.add);
  const resolve = useMutation(api.reviewComments.resolve);
  const [split, setSplit] = useState(true);
  const [listShown, setListShown] = useState(true);
  const [fullscreen, setFullscreen] = useState(false);
  const [selected, setSelected] = useState(0);
  const root = useRef<HTMLDivElement>(null);
  const running = taskStatus === "in_progress";

  useEffect(() => {
    if (fullscreen) root.current?.focus();
  }, [fullscreen]);

  if (changes === undefined) {
    return <Loading label="Loading changes..." className="code-git-empty" />;
  }
  const set = changes?.metadata;
  if (!set) {
    return (
      <div className="code-git-empty" data-testid="git-empty">
        <strong>No code changes yet</strong>
        {running ? (
          <>
            <p>Changes will appear in real-time as the agent edits files...</p>
            <span className="code-pulse">Agent is working</span>
          </>
        ) : (
          <p>Changes will appear after the agent completes execution</p>
        )}
      </div>
    );
  }

  const file = set.files[selected];
  const fileComments = file ? commentsOfFile(comments, file.path) : [];
  const open = unresolvedCount(comments);
  const commentProps = file
    ? {
        filePath: file.path,
        taskId,
        comments: fileComments,
        addComment: (filePath: string, lineNumber: number, content: string) => add({ taskId, filePath, lineNumber, content }),
        resolveComment: (id: string) => void runCall(() => resolve({ id }), { fallback: "Something went wrong" }),
      }
    : {};

  return (
    // eslint-disable-next-line jsx-a11y/no-static-element-interactions -- Escape from anywhere inside mirrors the "Exit Fullscreen" button
    <div
      ref={root}
      tabIndex={-1}
      className="code-git"
      data-fullscreen={fullscreen}
      data-testid="git-changes"
      onKeyDown={(e) => {
        if (e.key === "Escape" && fullscreen) setFullscreen(false);
      }}
    >
      <div className="code-git-head">
        <span className="code-git-chip">{set.branch}</span>
        <code className="code-git-hash">{set.commitHash}</code>
        <span>vs</span>
        <span className="code-git-chip">{set.baseBranch}</span>
        {running && <span className="code-pulse">Live</span>}
        <span className="code-git-grow" />
        {open > 0 && <span className="dlv-pill">{commentsLabel(open)}</span>}
        <span>
          {set.files.length} {set.files.length === 1 ? "file" : "files"} <span className="code-git-added">+{set.totalAdditions}</span>{" "}
          <span className="code-git-deleted">-{set.totalDeletions}</span>
        </span>
        <Button className="dlv-button" onClick={() => setSplit(!split)}>
          {split ? "Unified" : "Split"}
        </Button>
        <Button className="dlv-button" title={listShown ? "Hide file list" : "Show file list"} onClick={() => setListShown(!listShown)}>
          {listShown ? "Hide" : "Files"}
        </Button>
        <Button className="dlv-button" title={fullscreen ? "Exit fullscreen" : "Fullscreen"} onClick={() => setFullscreen(!fullscreen)}>
          {fullscreen ? "Exit" : "Fullscreen"}
        </Button>
        {fullscreen && (
          <Button className="dlv-button" onClick={() => setFullscreen(false)}>
            Exit Fullscreen <kbd>Esc</kbd>
          </Button>
        )}
      </div>
      <div className="code-git-body">
        {listShown && (
          <div className="code-git-files" role="list" aria-label="Changed files">
            {set.files.map((f, i) => {
              const badge = gitStatusBadges(f.status);
              const n = unresolvedCount(commentsOfFile(comments, f.path));
              return (
                <Button key={`${i}-${f.path}`} role="listitem" className="code-git-file" aria-current={i === selected} onClick={() => setSelected(i)}>
                  <div>
                    <span className="code-git-badge" data-colour={badge.colour}>
                      {badge.label}
                    </span>
                    <strong>{baseName(f.path)}</strong>
                    {n > 0 && <span className="dlv-pill"> {n}</span>}
                  </div>
                  <small>
                    {folderOf(f.path)} <span className="code-git-added">+{f.additions}</span> <span className="code-git-deleted">-{f.deletions}</span>
                  </small>
                </Button>
              );
            })}
          </div>
        )}
        <div className="code-git-panes">
          {!file ? (
            <Empty className="code-git-empty">Select a file to view changes</Empty>
          ) : file.status === "D" && file.oldContent === undefined ? (
            <Empty className="code-git-empty">File deleted</Empty>
          ) : split ? (
            <>
              <CodePane code={file.oldContent ?? ""} language={diffLanguageMap(file.path)} label="Original" />
              <CodePane code={file.newContent ?? ""} language={diffLanguageMap(file.path)} label="Modified" {...commentProps} />
            </>
          ) : (
            <CodePane code={file.newContent ?? file.oldContent ?? ""} language={diffLanguageMap(file.path)} label="Unified" {...commentProps} />
          )}
        </div>
      </div>
    </div>
  );
}
