import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { api } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";
import { useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import { callMessage } from "../../frame/backend/callMessage";
import { buttonStyle } from "./PlanApprovalCard";

/**
 * The question an agent paused on, and the field to answer it. The answer
 * goes out as a message, then the question is cleared; when only the
 * clearing failed, the next try clears again without re-sending the answer.
 */
export function AgentQuestionCard({ taskId, question }: { taskId: string; question?: string | null }) {
  const t = useThemeTokens();
  const send = useMutation(api.messages.send);
  const clear = useMutation(api.tasks.clearPendingQuestion);
  const [answer, setAnswer] = useState("");
  const [sending, setSending] = useState(false);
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
    setSending(true);
    try {
      if (delivered !== content) {
        await send({ taskId, fromAgentId: "human", content });
        setDelivered(content);
      }
      await clear({ taskId });
      toast.success("Answer sent — agent resuming");
      setAnswer("");
      setDelivered(null);
    } catch (e) {
      toast.error(callMessage(e, "Failed to send answer"));
    } finally {
      setSending(false);
    }
  };

  return (
    <section data-testid="agent-question-card" style={{ border: `1px solid ${hues.violet}`, background: tint(hues.violet, 8), borderRadius: 10, padding: 12, margin: "10px 0" }}>
      <header style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13 }}>
        <span aria-hidden>❓</span>
        <strong>Agent is waiting on you</strong>
        <span style={{ marginLeft: "auto", fontSize: 11, color: hues.violet }}>Paused</span>
      </header>
      <p data-testid="agent-question" style={{ whiteSpace: "pre-wrap", fontSize: 13, margin: "8px 0" }}>
        {question}
      </p>
      <div style={{ display: "flex", gap: 6 }}>
        <textarea
          ref={input}
          aria-label="Your answer"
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
          style={{ flex: 1, background: t.bg, color: t.fg, border: `1px solid ${t.line}`, borderRadius: 6, padding: 6, fontSize: 13 }}
        />
        <button type="button" disabled={blank || sending} onClick={() => void submit()} style={buttonStyle(hues.violet, hues.violet)}>
          {sending ? "Sending…" : "Answer & resume"}
        </button>
      </div>
    </section>
  );
}
