import { useEffect, useRef, useState } from "react";
import { List } from "../../../frame/design";
import { clockLate, elapsedLabel, installNote, installPhaseViews, type PhaseState } from "./superagentModel";

// The live view of an install: its four phases read from the installer's
// output, the clock, a note on how long it usually takes, and the full log.

const icons: Record<PhaseState, string> = { done: "✓", active: "", error: "✗", pending: "•" };

export function SuperagentInstallProgress({ logLines, phase }: { logLines: string[]; phase: "installing" | "done" | "error" }) {
  const [startedAt, setStartedAt] = useState(() => Date.now());
  const [now, setNow] = useState(() => Date.now());
  const [logOpen, setLogOpen] = useState(false);
  const previous = useRef(phase);
  const logEnd = useRef<HTMLPreElement>(null);

  // A new install restarts the clock; a failure opens the log.
  useEffect(() => {
    if (phase === "installing" && previous.current !== "installing") {
      const at = Date.now();
      setStartedAt(at);
      setNow(at);
    }
    if (phase === "error" && previous.current !== "error") setLogOpen(true);
    previous.current = phase;
  }, [phase]);

  useEffect(() => {
    if (phase !== "installing") return;
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, [phase]);

  useEffect(() => {
    if (logOpen && logEnd.current) logEnd.current.scrollTop = logEnd.current.scrollHeight;
  }, [logOpen, logLines]);

  const elapsed = now - startedAt;
  const note = installNote(elapsed);
  return (
    <div className="superagent-progress" data-testid="superagent-install-progress">
      <div className="settings-row settings-spread">
        <strong>Install progress</strong>
        {phase === "installing" && (
          <span className="superagent-clock" data-late={clockLate(elapsed)} title="Elapsed since install started">
            {elapsedLabel(elapsed)} / ~4:00 typical
          </span>
        )}
      </div>
      <List ordered className="superagent-phases">
        {installPhaseViews(logLines, phase).map((p) => (
          <li key={p.id} data-state={p.state}>
            <span className="superagent-phase-icon" aria-hidden="true">
              {p.state === "active" ? <span className="superagent-spinner" /> : icons[p.state]}
            </span>
            <span>
              {p.label}
              {(p.state === "active" || p.state === "error") && p.lastLine && <small className="superagent-currently">currently: {p.lastLine}</small>}
            </span>
          </li>
        ))}
      </List>
      {phase === "installing" && (
        <p className="superagent-note" data-tone={note.tone}>
          {note.text}
        </p>
      )}
      <button type="button" className="settings-link" onClick={() => setLogOpen((o) => !o)}>
        {logOpen ? "Hide full log" : `Show full log (${logLines.length} lines)`}
      </button>
      {logOpen && (
        <pre className="superagent-log" ref={logEnd}>
          {logLines.length > 0 ? logLines.join("\n") : "(no output yet)"}
        </pre>
      )}
    </div>
  );
}
