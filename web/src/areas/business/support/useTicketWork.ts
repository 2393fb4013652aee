import { useCallback, useEffect, useRef, useState } from "react";
import { api, type SupportTicket, runCall, useAction, useMutation } from "../../../frame/backend";
import { answersByEmail, canIndex, canSend, emailReply, indexResultText } from "./queueModel";

export interface ResultMessage {
  kind: "success" | "error";
  text: string;
}

/** How long the result of Escalate and Resolve stays. */
export const RESULT_MS = 4000;

type Busy = "escalate" | "resolve" | "suggest" | "analyze" | "index";

/**
 * What is done to the open ticket, with the page's own state: the reply box
 * (emptied when another ticket is chosen), the e-mail switch and the
 * documentation fields (kept), busy flags and the transient result message.
 */
export function useTicketWork(ticket: SupportTicket | null | undefined, selectedId: string | null) {
  const escalateCall = useMutation(api.support.escalateToHuman);
  const resolveCall = useMutation(api.support.resolveTicket);
  const closeCall = useMutation(api.support.closeTicket);
  const addReply = useMutation(api.support.addReply);
  const sendReply = useAction(api.actions.syncEmail.sendReply);
  const suggestCall = useAction(api.actions.supportAI.suggestReply);
  const analyzeCall = useAction(api.actions.supportAI.analyzeSentiment);
  const indexCall = useAction(api.actions.supportAI.indexDocumentation);

  const [reply, setReply] = useState("");
  const [byEmail, setByEmail] = useState(false);
  const [docUrl, setDocUrl] = useState("");
  const [docTitle, setDocTitle] = useState("");
  const [indexResult, setIndexResult] = useState<string | null>(null);
  const [busy, setBusy] = useState<Partial<Record<Busy, boolean>>>({});
  // "storing" from the click until the reply is stored, "mailing" while its e-mail goes.
  const [sending, setSending] = useState<"storing" | "mailing" | null>(null);
  const [result, setResult] = useState<ResultMessage | null>(null);
  const resultTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  // Set at the click itself, before the disabled button is drawn.
  const sendingNow = useRef(false);

  // A reply typed for one customer is never sent to another.
  const current = useRef(selectedId);
  useEffect(() => {
    if (current.current !== selectedId) setReply("");
    current.current = selectedId;
  }, [selectedId]);

  useEffect(
    () => () => {
      if (resultTimer.current) clearTimeout(resultTimer.current);
    },
    [],
  );

  const flag = (name: Busy, on: boolean) => setBusy((b) => ({ ...b, [name]: on }));

  const statusAction = useCallback(async (name: "escalate" | "resolve", run: () => Promise<unknown>, done: string, fallback: string) => {
    flag(name, true);
    setResult(null);
    if (resultTimer.current) clearTimeout(resultTimer.current);
    // The outcome is the ticket's own line, not a toast.
    const outcome = await runCall(run, { fallback, quiet: true });
    setResult(outcome.ok ? { kind: "success", text: done } : { kind: "error", text: outcome.message });
    flag(name, false);
    resultTimer.current = setTimeout(() => setResult(null), RESULT_MS);
  }, []);

  const escalate = useCallback(
    (t: SupportTicket) =>
      statusAction(
        "escalate",
        () => escalateCall({ ticketId: t._id, reason: "Escalated by support agent" }),
        "Ticket escalated to human review",
        "Escalation failed",
      ),
    [statusAction, escalateCall],
  );
  const resolve = useCallback(
    (t: SupportTicket) =>
      statusAction("resolve", () => resolveCall({ ticketId: t._id, resolution: "Resolved by support agent" }), "Ticket resolved", "Resolve failed"),
    [statusAction, resolveCall],
  );
  const close = useCallback(
    (t: SupportTicket) => {
      void runCall(() => closeCall({ ticketId: t._id }), { fallback: "Failed to close the ticket" });
    },
    [closeCall],
  );

  const send = useCallback(
    async (t: SupportTicket) => {
      const content = reply;
      if (!canSend(content, sending !== null || sendingNow.current)) return;
      sendingNow.current = true;
      setSending("storing");
      try {
        const stored = await runCall(() => addReply({ ticketId: t._id, content, sender: "agent", senderName: "Support Agent" }), {
          fallback: "Failed to store the reply",
        });
        // The text stays in the box to send again.
        if (!stored.ok) return;
        const mail = byEmail ? emailReply(t, content) : null;
        if (mail) {
          setSending("mailing");
          await runCall(() => sendReply(mail), { fallback: "Something went wrong", shown: (m) => `Failed to send email: ${m}` });
        }
        // Emptied only while the same ticket is open: a newer box is not touched.
        if (current.current === t._id) setReply("");
      } finally {
        sendingNow.current = false;
        setSending(null);
      }
    },
    [reply, sending, byEmail, addReply, sendReply],
  );

  // The answer comes with the pushed ticket; a failure is a toast.
  const aiAction = useCallback(async (name: "suggest" | "analyze", run: () => Promise<unknown>) => {
    flag(name, true);
    await runCall(run, { fallback: name === "suggest" ? "Failed to get an AI suggestion" : "Failed to analyze the sentiment" });
    flag(name, false);
  }, []);

  const suggest = useCallback((t: SupportTicket) => aiAction("suggest", () => suggestCall({ ticketId: t._id })), [aiAction, suggestCall]);
  const analyze = useCallback((t: SupportTicket) => aiAction("analyze", () => analyzeCall({ ticketId: t._id })), [aiAction, analyzeCall]);

  const indexDocs = useCallback(async () => {
    if (!canIndex(docUrl, docTitle, busy.index === true)) return;
    flag("index", true);
    setIndexResult(null);
    // The outcome is the section's own line, not a toast.
    const answer = await runCall(() => indexCall({ url: docUrl, title: docTitle }), { fallback: "Failed", quiet: true });
    setIndexResult(answer.ok ? indexResultText(answer.value) : answer.message);
    if (answer.ok && answer.value?.success === true) {
      setDocUrl("");
      setDocTitle("");
    }
    flag("index", false);
  }, [docUrl, docTitle, busy.index, indexCall]);

  return {
    reply,
    setReply,
    byEmail,
    setByEmail,
    showEmailSwitch: ticket ? answersByEmail(ticket) : false,
    docUrl,
    setDocUrl,
    docTitle,
    setDocTitle,
    indexResult,
    busy,
    sending,
    result,
    escalate,
    resolve,
    close,
    send,
    suggest,
    analyze,
    indexDocs,
  };
}

export type TicketWork = ReturnType<typeof useTicketWork>;
