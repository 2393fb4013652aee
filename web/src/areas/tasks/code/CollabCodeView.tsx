import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button, Empty } from "../../../frame/design";
import { baseName } from "../deliverables/files";
import { CodeText } from "../deliverables/CodeText";
import { collabFiles, collabLanguageMap } from "./model";
import "../deliverables/deliverables.css";
import "./code.css";

/** The files the parallel tracks of a collaborative task delivered. */
export function CollabCodeView({ taskId }: { taskId: string }) {
  const tracks = useQuery(api.parallelSwarm.getTaskTracks, { taskId });
  const [path, setPath] = useState<string | null>(null);
  const [index, setIndex] = useState<number | null>(null);
  const files = collabFiles(tracks);
  if (files.length === 0) {
    return (
      <div className="code-git-empty" data-testid="collab-empty">
        <strong>No code changes yet</strong>
        <p>Code will appear here when agents produce deliverables</p>
      </div>
    );
  }
  const shown = index !== null ? files[index] : undefined;
  return (
    <div className="dlv-files code-collab" data-testid="collab-code">
      <div className="dlv-filelist">
        <h4>Files</h4>
        {files.map((f, i) => (
          <Button
            key={`${i}-${f.path}`}
            className="dlv-file dlv-file-stack"
            title={f.path}
            aria-current={f.path === path}
            onClick={() => {
              setPath(f.path);
              setIndex(i);
            }}
          >
            <span>{baseName(f.path)}</span>
            <small>{f.track}</small>
          </Button>
        ))}
      </div>
      <div className="dlv-fileview">
        {shown ? (
          <>
            <div className="dlv-filebar">
              <code>{shown.path}</code>
            </div>
            <CodeText code={shown.content} language={collabLanguageMap(shown.path)} wrap />
          </>
        ) : (
          <Empty className="code-git-empty">Select a file to view</Empty>
        )}
      </div>
    </div>
  );
}
