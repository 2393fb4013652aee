import { useCallback, useEffect, useMemo, useReducer, useRef, useState, type CSSProperties } from "react";
import { api, type Frame, type FrameBlock, useMutation, useCall } from "../../../../frame/backend";
import { Button, safeHref } from "../../../../frame/design";
import { type BlockType, frameAccent, OutsideLink, PRODUCT_SITE } from "../../../../frame/page";
import { BriefTypeBadge, PublishedMark } from "./BriefTypeBadge";
import { AddBlockMenu } from "./AddBlockMenu";
import { newBlock } from "./blocks";
import { FrameBlockView, type BlockActions } from "./FrameBlockView";
import { FrameRefineChat } from "./FrameRefineChat";
import { installPrintStyles, PRINTABLE_ID } from "./printStyles";
import { SlideDeck } from "./SlideDeck";
import { useRefine } from "./useRefine";
import { applyEdit, storedBlocks } from "./workingCopy";
import "./editor.css";

export const SAVED_MS = 2000;

export interface FrameEditorProps {
  /** The brief as it stands in the live list. */
  frame: Frame;
  startEditing: boolean;
  onClose(): void;
  onSaved?(): void;
}

/** One brief, full page: viewed as a document or slides, edited block by block, saved, printed and refined. */
export default function FrameEditor({ frame, startEditing, onClose, onSaved }: FrameEditorProps) {
  const stored = frame.blocks ?? [];
  const [blocks, edit] = useReducer(applyEdit, stored);
  // A newer stored version (a save, a refine, someone else's change) replaces the working copy.
  const version = `${frame._id}:${frame.updatedAt ?? ""}`;
  const [seen, setSeen] = useState(version);
  if (seen !== version) {
    setSeen(version);
    edit({ kind: "replace", blocks: stored });
  }

  const [editing, setEditing] = useState(startEditing);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [formId, setFormId] = useState<string | null>(null);
  const { run, busy: saving } = useCall();
  const [saved, setSaved] = useState(false);
  const update = useMutation(api.frames.update);
  const accent = frameAccent(frame.accentColor);
  const presentation = frame.type === "presentation";

  useEffect(() => installPrintStyles(), []);
  useEffect(() => {
    if (!saved) return;
    const timer = window.setTimeout(() => setSaved(false), SAVED_MS);
    return () => window.clearTimeout(timer);
  }, [saved]);

  const blocksNow = useRef(blocks);
  blocksNow.current = blocks;
  const refine = useRefine({
    id: frame._id,
    title: frame.title ?? "",
    blocks: () => blocksNow.current,
    apply: (next) => edit({ kind: "replace", blocks: next }),
  });

  const actions: BlockActions = useMemo(
    () => ({
      select: (id) => setSelectedId((s) => (s === id ? null : id)),
      openForm: setFormId,
      save: (block: FrameBlock) => edit({ kind: "save", block }),
      move: (index, direction) => edit({ kind: "move", index, direction }),
      remove: (id) => {
        edit({ kind: "remove", id });
        setSelectedId(null);
      },
    }),
    [],
  );
  const addAfter = useCallback((after: number, type: BlockType) => {
    const block = newBlock(type);
    edit({ kind: "insert", after, block });
    setSelectedId(block.id);
  }, []);

  const save = async () => {
    const result = await run(() => update({ id: frame._id, blocks: storedBlocks(blocksNow.current) }), { fallback: "Failed to save brief" });
    if (!result.ok) return;
    setSaved(true);
    onSaved?.();
  };
  const discard = () => {
    edit({ kind: "replace", blocks: stored });
    setEditing(false);
    setSelectedId(null);
    setFormId(null);
  };
  const logo = safeHref(frame.logoUrl);

  return (
    <div className="fe-editor" data-testid="frame-editor" style={{ "--fe-accent": accent } as CSSProperties}>
      <header className="fe-header no-print">
        <Button className="fe-back" title="Back to Frames" aria-label="Back to Frames" onClick={onClose}>
          ←
        </Button>
        <span className="fe-accent-dot" />
        <span className="fe-header-title" title={frame.title}>
          {frame.title}
        </span>
        <BriefTypeBadge type={frame.type} />
        <span className="fe-header-space" />
        <Button title="Download PDF (Print)" aria-label="Download PDF (Print)" onClick={() => window.print()}>
          PDF
        </Button>
        {editing ? (
          <>
            <Button onClick={discard}>Discard</Button>
            <Button className="briefs-primary" busy={saving} busyLabel="Saving…" onClick={() => void save()}>
              {saved ? "Saved!" : "Save"}
            </Button>
          </>
        ) : (
          <Button className="briefs-primary" onClick={() => setEditing(true)}>
            Edit
          </Button>
        )}
      </header>

      <div className="fe-scroll">
        {/* The brief is drawn on paper in either theme. */}
        <div id={PRINTABLE_ID} className="fe-printable fe-paper">
          <div className="fe-doc-head">
            {logo && <img className="fe-logo" src={logo} alt="Logo" onError={(e) => (e.currentTarget.style.display = "none")} />}
            <div className="fe-doc-badges">
              <BriefTypeBadge type={frame.type} caps />
              {frame.published && <PublishedMark />}
            </div>
            <h1 className="fe-doc-title">{frame.title}</h1>
            {frame.description && <p className="fe-doc-description">{frame.description}</p>}
            <div className="fe-doc-bar" />
          </div>

          {blocks.length === 0 ? (
            editing ? (
              <AddBlockMenu onAdd={(type) => addAfter(-1, type)} />
            ) : (
              <div className="fe-empty-brief">
                <div aria-hidden="true">📄</div>
                <p>This frame is empty.</p>
                <Button className="briefs-primary no-print" onClick={() => setEditing(true)}>
                  Add blocks
                </Button>
              </div>
            )
          ) : presentation ? (
            <SlideDeck frame={frame} blocks={blocks} accent={accent} editing={editing} selectedId={selectedId} formId={formId} actions={actions} />
          ) : (
            <div className="fe-document">
              {blocks.map((block, i) => (
                <div key={block.id}>
                  <FrameBlockView
                    block={block}
                    index={i}
                    count={blocks.length}
                    accent={accent}
                    presentation={false}
                    editing={editing}
                    selected={selectedId === block.id}
                    formOpen={formId === block.id}
                    actions={actions}
                  />
                  {editing && <AddBlockMenu onAdd={(type) => addAfter(i, type)} />}
                </div>
              ))}
            </div>
          )}

          <footer className="fe-footer">
            <span className="fe-made-with">
              <img src="/logo-small.svg" alt="" />
              Made with <OutsideLink href={PRODUCT_SITE}>Druvo</OutsideLink>
            </span>
            {frame.updatedAt !== undefined && <span>{new Date(frame.updatedAt).toLocaleDateString(undefined, { dateStyle: "short" })}</span>}
          </footer>
        </div>
      </div>

      <FrameRefineChat refine={refine} />
    </div>
  );
}
