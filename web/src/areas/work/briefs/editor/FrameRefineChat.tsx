import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Button } from "../../../../frame/design";
import type { useRefine } from "./useRefine";

export const REFINE_PLACEHOLDER = 'Refine this frame… e.g. "Add a competitive comparison table" or "Make the headings bigger"';

export interface FrameRefineChatProps {
  refine: ReturnType<typeof useRefine>;
}

/** The bar under the brief that asks the AI to rewrite its blocks from an instruction. */
export function FrameRefineChat({ refine }: FrameRefineChatProps) {
  const { entries, running, send, undo } = refine;
  const [text, setText] = useState("");
  const field = useRef<HTMLTextAreaElement>(null);
  const log = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const el = field.current;
    if (!el) return;
    el.style.height = "24px";
    el.style.height = `${Math.min(80, Math.max(24, el.scrollHeight))}px`;
  }, [text]);
  useEffect(() => {
    log.current?.scrollTo?.({ top: log.current.scrollHeight });
  }, [entries.length, running]);

  const submit = () => {
    if (text.trim() === "" || running) return;
    setText("");
    void send(text);
  };
  const onKey = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && !e.shiftKey) {
      e.preventDefault();
      submit();
    }
  };

  return (
    <div className="fe-refine no-print">
      {entries.length > 0 && (
        <div className="fe-refine-log" ref={log} aria-live="polite">
          {entries.map((entry, i) => (
            <div key={i} className={`fe-entry fe-entry-${entry.role}`} data-status={entry.status}>
              {entry.role === "assistant" && <span className="fe-entry-dot" aria-hidden="true" />}
              <span className="fe-entry-text">{entry.text}</span>
              {entry.before && (
                <Button className="fe-undo" onClick={() => void undo(i)}>
                  Undo
                </Button>
              )}
            </div>
          ))}
          {running && (
            <div className="fe-typing" aria-label="Refining">
              {[0, 1, 2].map((d) => (
                <span key={d} style={{ animationDelay: `${d * 150}ms` }} />
              ))}
            </div>
          )}
        </div>
      )}
      <div className="fe-refine-bar">
        <textarea
          ref={field}
          rows={1}
          value={text}
          placeholder={REFINE_PLACEHOLDER}
          aria-label="Refine instruction"
          onChange={(e) => setText(e.target.value)}
          onKeyDown={onKey}
        />
        <Button
          className={running ? "fe-send fe-spinning" : "fe-send"}
          title="Refine frame with AI"
          aria-label="Refine frame with AI"
          disabled={text.trim() === "" || running}
          onClick={submit}
        >
          ↑
        </Button>
      </div>
    </div>
  );
}
