import { useEffect, useRef, useState } from "react";
import { api, useMutation, useCall } from "../../../frame/backend";
import { Button, TextArea } from "../../../frame/design";
import "../activity/agents.css";
import "./run.css";

/**
 * The question an agent paused on, and the field to answer it. The answer
 * goes out as a message, then the question is cleared; when only the
 * clearing failed, the next try clears again without re-sending the answer.
 */
export function AgentQuestionCard({ taskId, question }: { taskId: string; question?: string | null }) {
  const send = useMutation(api.messages.send);
  const clear = useMutation(api.tasks.clearPendingQuestion);
  const { run, busy: sending } = useCall();
  const [answer, setAnswer] = useState("");
  // The answer already delivered for this question, when its clearing failed.
  const [delivered, setDelivered] = useState<string | null>(null);
  const input = useRef<HTMLTextAreaElement>(null);
  const shown = Boolean(question);

  useEffect(() => {
    if (shown) input.current?.focus();
  }, [shown]);
  useEffect(() => setDelivered(null), [question]);

  if (!question) return null;
  const blank = answer.trim() === "";

  const submit = async () => {
    const content = answer.trim();
    if (content === "" || sending) return;
    const result = await run(
      async () => {
        if (delivered !== content) {
          await send({ taskId, fromAgentId: "human", content });
          setDelivered(content);
        }
        await clear({ taskId });
      },
      { fallback: "Failed to send answer", success: "Answer sent — agent resuming" },
    );
    if (result.ok) {
      setAnswer("");
      setDelivered(null);
    }
  };

  return (
    <section data-testid="agent-question-card" className="run-card run-question-card">
      <header className="run-card-head">
        <span aria-hidden>❓</span>
        <strong>Agent is waiting on you</strong>
        <span className="run-question-paused">Paused</span>
      </header>
      <p data-testid="agent-question" className="run-question-text">
        {question}
      </p>
      <div className="run-question-row">
        <TextArea
          ref={input}
          label="Your answer"
          hideLabel
          fieldClassName="run-question-field"
          className="run-input"
          value={answer}
          disabled={sending}
          placeholder="Type your answer…"
          rows={2}
          onChange={(e) => setAnswer(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter" && !e.shiftKey) {
              e.preventDefault();
              void submit();
            }
          }}
        />
        <Button className="run-button" data-hue="violet" disabled={blank || sending} onClick={() => void submit()}>
          {sending ? "Sending…" : "Answer & resume"}
        </Button>
      </div>
    </section>
  );
}
