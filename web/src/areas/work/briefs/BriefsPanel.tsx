import { lazy, Suspense, useCallback, useEffect, useState } from "react";
import type { Frame, Id } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { takeHandedOverBrief } from "../../../frame/nav";
import { BriefCard } from "./BriefCard";
import { generateWithAi } from "./handOverToChat";
import { FILTERS, emptyHeading, filterBriefs, filterCounts, type TypeFilter } from "./model";
import { NewBriefDialog } from "./NewBriefDialog";
import { useBriefs } from "./useBriefs";
import "./briefs.css";

// The editor is the larger part of the page; it loads when a brief opens.
const FrameEditor = lazy(() => import("./editor/FrameEditor"));

interface OpenBrief {
  id: Id;
  /** The brief as it was when opened, shown when it is no longer in the list. */
  snapshot: Frame;
  editing: boolean;
}

// Loaded on first use by the application shell.
export default function BriefsPanel() {
  const { frames, share, removeBrief, createBrief } = useBriefs();
  const [filter, setFilter] = useState<TypeFilter>("all");
  const [open, setOpen] = useState<OpenBrief | null>(null);
  const [creating, setCreating] = useState(false);

  useEffect(() => {
    if (!frames || frames.length === 0) return;
    const id = takeHandedOverBrief();
    if (id === null) return;
    const found = frames.find((f) => f._id === id);
    if (found) setOpen({ id: found._id, snapshot: found, editing: false });
  }, [frames]);

  const view = useCallback((frame: Frame) => setOpen({ id: frame._id, snapshot: frame, editing: false }), []);
  const edit = useCallback((frame: Frame) => setOpen({ id: frame._id, snapshot: frame, editing: true }), []);
  const shareBrief = useCallback((frame: Frame) => void share(frame), [share]);
  const deleteBrief = useCallback((frame: Frame) => void removeBrief(frame._id), [removeBrief]);
  const close = useCallback(() => setOpen(null), []);

  if (open) {
    const current = frames?.find((f) => f._id === open.id) ?? open.snapshot;
    return (
      <div data-testid="page-briefs" className="briefs-editor-host">
        <Suspense fallback={<div className="briefs-editor-loading">Loading brief…</div>}>
          <FrameEditor frame={current} startEditing={open.editing} onClose={close} />
        </Suspense>
      </div>
    );
  }

  const counts = frames ? filterCounts(frames) : undefined;
  const shown = frames ? filterBriefs(frames, filter) : undefined;

  return (
    <div data-testid="page-briefs" className="briefs-page">
      <header className="briefs-head">
        <div>
          <h1>Briefs</h1>
          <p>Beautiful shareable reports, dashboards, and presentations.</p>
        </div>
        <div className="briefs-head-actions">
          <Button onClick={() => generateWithAi()}>✨ Generate with AI</Button>
          <Button className="briefs-primary" onClick={() => setCreating(true)}>
            + Blank
          </Button>
        </div>
      </header>

      <div className="briefs-filter" role="group" aria-label="Type filter">
        {FILTERS.map((f) => (
          <Button key={f.id} aria-pressed={filter === f.id} onClick={() => setFilter(f.id)}>
            {f.name}
            {counts && <span className="briefs-count">{counts[f.id]}</span>}
          </Button>
        ))}
      </div>

      {shown === undefined ? (
        <div className="briefs-grid" aria-busy="true">
          {[0, 1, 2].map((i) => (
            <div key={i} className="briefs-card briefs-placeholder" data-testid="brief-placeholder" />
          ))}
        </div>
      ) : shown.length === 0 ? (
        <div className="briefs-empty">
          <h2>{emptyHeading(filter)}</h2>
          <p>Create your first brief to share reports, dashboards, and more with your team.</p>
          <Button className="briefs-primary" onClick={() => setCreating(true)}>
            Create your first brief
          </Button>
        </div>
      ) : (
        <div className="briefs-grid">
          {shown.map((frame) => (
            <BriefCard key={frame._id} frame={frame} onView={view} onEdit={edit} onShare={shareBrief} onDelete={deleteBrief} />
          ))}
        </div>
      )}

      {creating && <NewBriefDialog onClose={() => setCreating(false)} onCreate={createBrief} />}
    </div>
  );
}
