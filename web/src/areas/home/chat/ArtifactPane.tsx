import type { CSSProperties } from "react";
import { api, type Frame, useQuery } from "../../../frame/backend";
import { Button, LoadingMark } from "../../../frame/design";
import { paneAccent } from "../../../frame/page";
import { ArtifactBlocks } from "./ArtifactBlocks";
import { FallbackBoundary } from "./FallbackBoundary";
import { navigateTo } from "../../../frame/nav";

export interface ArtifactPaneProps {
  frameId: string | null;
  onClose: () => void;
}

function CloseButton({ onClose }: { onClose: () => void }) {
  return (
    <Button className="chat-icon-button" aria-label="Close artifact pane" title="Close" onClick={onClose}>
      ✕
    </Button>
  );
}

/** Nothing to show: no brief yet, a brief that is gone, or one that could not be read. */
export function ArtifactEmpty({ onClose }: { onClose: () => void }) {
  return (
    <div className="chat-pane-empty" data-testid="artifact-empty">
      <div className="chat-pane-empty-close">
        <CloseButton onClose={onClose} />
      </div>
      <svg width="28" height="28" viewBox="0 0 16 16" fill="none" stroke="currentColor" strokeWidth="1.2" aria-hidden="true">
        <rect x="2" y="2" width="12" height="12" rx="1.5" />
        <path d="M2 6h12M6 6v8" />
      </svg>
      <h3>No artifact yet</h3>
      <p>When the agent creates a dashboard, report, or memo, it'll render here next to the thread.</p>
    </div>
  );
}

function Brief({ frame, onClose }: { frame: Frame; onClose: () => void }) {
  const accent = paneAccent(frame);
  return (
    <div className="chat-pane-brief" data-testid="artifact-brief" style={{ "--pane-accent": accent } as CSSProperties}>
      <div className="chat-pane-bar">
        <span className="chat-pane-dot" data-testid="artifact-accent" data-accent={accent} />
        <span className="chat-pane-type">{String(frame.type ?? "").toUpperCase()}</span>
        <span className="chat-pane-sep">·</span>
        <span className="chat-pane-title">{frame.title}</span>
        <Button className="chat-pane-open" title="Open in Briefs" onClick={() => navigateTo("briefs")}>
          Open
        </Button>
        <CloseButton onClose={onClose} />
      </div>
      <div className="chat-pane-body">
        <h1 className="chat-pane-heading">{frame.title}</h1>
        {frame.description && <p className="chat-pane-description">{frame.description}</p>}
        <div className="chat-pane-rule" />
        <ArtifactBlocks blocks={frame.blocks} accent={accent} />
      </div>
    </div>
  );
}

function ShownBrief({ frameId, onClose }: { frameId: string; onClose: () => void }) {
  const frame = useQuery(api.frames.get, { id: frameId });
  if (frame === undefined) {
    return (
      <div className="chat-pane-loading">
        <LoadingMark size={40} label="Loading artifact…" />
      </div>
    );
  }
  return frame === null ? <ArtifactEmpty onClose={onClose} /> : <Brief frame={frame} onClose={onClose} />;
}

/** The brief an answer created, read-only beside the thread. */
export function ArtifactPane({ frameId, onClose }: ArtifactPaneProps) {
  return (
    <aside className="chat-pane" data-testid="artifact-pane" aria-label="Artifact">
      {frameId === null ? (
        <ArtifactEmpty onClose={onClose} />
      ) : (
        <FallbackBoundary key={frameId} name="the artifact pane" fallback={<ArtifactEmpty onClose={onClose} />}>
          <ShownBrief frameId={frameId} onClose={onClose} />
        </FallbackBoundary>
      )}
    </aside>
  );
}
