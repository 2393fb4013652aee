import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { api, type WorkroomDraft, type WorkroomPresence, callMessage, useMutation, useOneShotQuery, useQuery } from "../../../frame/backend";
import { Button, TextArea } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { DraftSaver } from "./draftSaver";
import {
  ACTIVITY_SHOWN,
  activityLabel,
  emptyStream,
  footerSource,
  LIVE_ACTIVITY_POLL_MS,
  LIVE_DRAFT_POLL_MS,
  LIVE_HEARTBEAT_MS,
  LIVE_STREAM_POLL_MS,
  lastAgentMessage,
  mayTakeRoom,
  presenceSplit,
  PRESENCE_SHOWN,
  REFUSED_NOTICE,
  roomDocument,
  routedMessage,
  STREAM_TAIL_CHARS,
  streamChunks,
  streamTail,
  surfaceState,
} from "./liveModel";
import { collapsed, initial } from "./model";
import { orElse, usePoll } from "./usePoll";
import "./workrooms.css";

export interface WorkroomLiveSurfaceProps {
  taskId: string;
  /** Hands the edited text to the room; without it there is no send button. */
  onSendEdit?: (text: string) => void;
}

type Notice = { kind: "refused" } | { kind: "failed"; message: string };

/** The room's live document: the agents' stream, the activity, and the shared draft everybody edits. */
export function WorkroomLiveSurface(props: WorkroomLiveSurfaceProps) {
  // Everything local belongs to one room: another room starts afresh.
  return <RoomSurface key={props.taskId} {...props} />;
}

function RoomSurface({ taskId, onSendEdit }: WorkroomLiveSurfaceProps) {
  const read = useOneShotQuery();
  const messages = useQuery(api.messages.listByTask, { taskId }) ?? [];
  const task = useQuery(api.tasks.get, { id: taskId });
  const heartbeat = useMutation(api.workrooms.heartbeat);
  const upsert = useMutation(api.workrooms.upsertDraft);

  const activity =
    usePoll(taskId, LIVE_ACTIVITY_POLL_MS, (id) => orElse(read(api.workroomFeed.listActivity, { taskId: id, limit: 40, includeChildren: true }), [])) ?? [];
  const stream =
    usePoll(taskId, LIVE_STREAM_POLL_MS, (id) =>
      orElse(read(api.agentLogs.listByTaskStream, { taskId: id, limit: 150, includeChildren: true }), emptyStream),
    ) ?? emptyStream;
  const room = usePoll(taskId, LIVE_DRAFT_POLL_MS, async (id) => {
    const draft = await orElse<WorkroomDraft | null>(read(api.workrooms.getDraft, { taskId: id }), null);
    const present = await orElse<WorkroomPresence[]>(read(api.workrooms.listPresent, { taskId: id }), []);
    return { draft, present };
  });
  const draft = room?.draft ?? null;
  const present = room?.present ?? [];

  const [text, setText] = useState("");
  const [editing, setEditing] = useState(false);
  const [follow, setFollow] = useState(true);
  const [notice, setNotice] = useState<Notice | null>(null);
  const lastKeystroke = useRef(0);
  const editingRef = useRef(editing);
  editingRef.current = editing;

  // ---- saving ----
  const upsertRef = useRef(upsert);
  upsertRef.current = upsert;
  const saverRef = useRef<DraftSaver | null>(null);
  useEffect(() => {
    const saver: DraftSaver = new DraftSaver(taskId, (save) => upsertRef.current(save), {
      saved: () => setNotice(null),
      failed: (error) => {
        void (async () => {
          const stored = await orElse<WorkroomDraft | null>(read(api.workrooms.getDraft, { taskId }), null);
          if (stored && stored.version > saver.base) {
            setNotice({ kind: "refused" });
          } else {
            setNotice({
              kind: "failed",
              message: `${callMessage(error, "The draft could not be saved")} — your text stays here and is saved with your next change.`,
            });
            saver.resume();
          }
        })();
      },
    });
    saverRef.current = saver;
    return () => saver.close();
  }, [taskId, read]);

  // ---- presence ----
  useEffect(() => {
    // Presence is best effort: a missed beat is made up by the next one.
    const beat = () => void heartbeat({ taskId, isEditing: editingRef.current }).catch(() => {});
    beat();
    const timer = setInterval(beat, LIVE_HEARTBEAT_MS);
    return () => {
      clearInterval(timer);
      // Presence is best effort: a missed beat is made up by the next one.
      void heartbeat({ taskId, isEditing: false }).catch(() => {});
    };
  }, [taskId, heartbeat]);
  const beatenEditing = useRef(editing);
  useEffect(() => {
    if (beatenEditing.current === editing) return;
    beatenEditing.current = editing;
    // Presence is best effort: a missed beat is made up by the next one.
    void heartbeat({ taskId, isEditing: editing }).catch(() => {});
  }, [editing, taskId, heartbeat]);

  // ---- following the room ----
  const streamText = stream.streamText.trim();
  const lastAgent = lastAgentMessage(messages);
  const refused = notice?.kind === "refused";
  useEffect(() => {
    const saver = saverRef.current;
    if (!saver || saver.busy || !mayTakeRoom(editing, refused, lastKeystroke.current, Date.now())) return;
    const doc = roomDocument({ draft, streamText, lastAgent });
    if (!doc) return;
    // An answer older than what this person last saved is not taken.
    if (doc.version !== undefined && doc.version < saver.base) return;
    setText(doc.text);
    if (doc.version !== undefined) saver.takeVersion(doc.version);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the sources' contents decide, not the records, which every poll brings anew
  }, [editing, refused, draft?.content, draft?.version, streamText, lastAgent?.content]);

  const change = (value: string) => {
    lastKeystroke.current = Date.now();
    setText(value);
    saverRef.current?.change(value);
  };

  const loadLatest = useCallback(async () => {
    const stored = await orElse<WorkroomDraft | null>(read(api.workrooms.getDraft, { taskId }), null);
    saverRef.current?.takeVersion(stored?.version ?? 0);
    if (stored) setText(stored.content);
    setNotice(null);
  }, [read, taskId]);

  const sendEdit = () => {
    const trimmed = text.trim();
    if (!onSendEdit || trimmed === "") return;
    onSendEdit(trimmed);
    if (editing) setEditing(false);
    // Presence is best effort: a missed beat is made up by the next one.
    else void heartbeat({ taskId, isEditing: false }).catch(() => {});
  };

  // ---- the stream view ----
  const streamRef = useRef<HTMLPreElement>(null);
  useEffect(() => {
    if (follow) streamRef.current?.scrollTo?.({ top: streamRef.current.scrollHeight, behavior: "smooth" });
  }, [follow, streamText, stream.updatedAt]);

  const now = Date.now();
  const state = surfaceState(task?.status, stream, now);
  const { editors } = presenceSplit(present);
  const chunks = streamChunks(stream);
  const routed = routedMessage(messages);
  const projectNote = task?.project?.name ? task.project.localPath || task.project.name : null;
  const shownDoc = text || streamText.slice(-STREAM_TAIL_CHARS) || lastAgent?.content || "";
  const from = footerSource(stream, lastAgent, present);
  // Markdown is parsed again only when its text changes, not on every poll.
  const docView = useMemo(() => <MarkdownOutput content={shownDoc} />, [shownDoc]);
  const routedContent = routed?.content;
  const routedView = useMemo(() => (routedContent === undefined ? null : <MarkdownOutput content={routedContent} />), [routedContent]);

  return (
    <section aria-label="Live surface" data-testid="live-surface" className="wr-surface">
      <header className="wr-band wr-band-row">
        <strong className="wr-band-title">Live surface</strong>
        {state && (
          <span data-testid="live-state" className="wr-state">
            {state === "Streaming…" && <span className="workroom-pulse wr-streaming" />}
            {state}
          </span>
        )}
        <span data-testid="live-presence" className="wr-discs">
          {present.slice(0, PRESENCE_SHOWN).map((p) => (
            <span
              key={p.userId}
              title={`${p.displayName ?? ""} · ${p.isEditing ? "editing" : "viewing"}`}
              className="wr-face"
              data-editing={p.isEditing === true}
            >
              {initial(p.displayName)}
            </span>
          ))}
        </span>
        {editors.length > 0 && <span className="wr-muted">{editors.map((e) => e.displayName ?? "").join(", ")} editing</span>}
        {projectNote && <span className="wr-project">{projectNote}</span>}
      </header>

      {routed && (
        <div data-testid="live-routed" className="wr-band">
          <div className="wr-label">Routed</div>
          {routedView}
        </div>
      )}

      {activity.length > 0 && (
        <div data-testid="live-activity" className="wr-band wr-activity">
          <div className="wr-label">Room activity</div>
          {activity.slice(-ACTIVITY_SHOWN).map((item) => {
            const { label, tone } = activityLabel(item);
            return (
              <div key={item.id} className="wr-line wr-start">
                <span className="wr-toned wr-tone" data-tone={tone}>
                  {label}
                </span>
                <span>{collapsed(item.body, 160)}</span>
              </div>
            );
          })}
        </div>
      )}

      {(state === "Streaming…" || chunks.length > 0) && (
        <div data-testid="live-stream" className="wr-band">
          <div className="wr-line">
            <span className="wr-label">Token stream</span>
            {stream.latestAgentId && <span className="wr-agent-name">@{stream.latestAgentId}</span>}
            <span className="wr-push">
              <Button emphasis="soft" kind="quiet" onClick={() => setFollow((f) => !f)}>
                {follow ? "Unpin" : "Follow"}
              </Button>
            </span>
          </div>
          <pre ref={streamRef} data-testid="live-stream-text" className="wr-stream-text">
            {streamTail(stream)}
          </pre>
        </div>
      )}

      {notice && (
        <div role="alert" data-testid="live-notice" className="wr-band wr-notice">
          <span className="wr-grow">{notice.kind === "refused" ? REFUSED_NOTICE : notice.message}</span>
          {notice.kind === "refused" && (
            <Button emphasis="soft" onClick={() => void loadLatest()}>
              Load latest draft
            </Button>
          )}
        </div>
      )}

      <div data-testid="live-document" className="wr-document">
        {editing ? (
          <TextArea
            label="Shared live document"
            hideLabel
            fieldClassName="wr-document-field"
            className="wr-document-text"
            value={text}
            placeholder="Edit the shared live document…"
            onChange={(e) => change(e.target.value)}
          />
        ) : shownDoc === "" ? (
          <p className="wr-placeholder">Agent output streams here in realtime. Edit the shared draft with teammates, then send feedback back to the room.</p>
        ) : (
          docView
        )}
      </div>

      <footer className="wr-band wr-band-row wr-footer">
        <Button emphasis="soft" onClick={() => setEditing((e) => !e)}>
          {editing ? "Preview" : "Edit"}
        </Button>
        {onSendEdit && (
          <Button emphasis="soft" kind="primary" disabled={text.trim() === ""} onClick={sendEdit}>
            Send edit as feedback
          </Button>
        )}
        {draft?.updatedByName && (
          <span data-testid="live-draft-version" className="wr-muted">
            draft v{draft.version} · {draft.updatedByName}
          </span>
        )}
        {from && <span className="wr-push wr-muted">{from}</span>}
      </footer>
    </section>
  );
}
