import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Conversation, runCall, useAction, useMutation } from "../../../frame/backend";
import {
  askInBackground,
  finishPending,
  isShownThread,
  onThreadLinked,
  pendingAnswer,
  resumeThread,
  saveThread,
  startThread,
  type PendingAnswer,
  type ThreadLink,
} from "./chatSession";
import { announceFrame, NEW_THREAD_EVENT } from "./events";
import { answerMessage, newestBriefId, RUN_ANYWHERE, settledFromAnswer, settledFromError, threadFromStored, toTurns, type ChatMessage } from "./model";
import { forgetMirror, mirrorActiveId, mirrorThread, readMirroredActiveId, readMirroredThread } from "./threadMirror";

export const FOCUS_DELAY_MS = 50;

/** The chat's state and what the user can do with it. */
export function useAskAiChat() {
  const [messages, setMessages] = useState<ChatMessage[]>(readMirroredThread);
  const [activeId, setActiveId] = useState<string | null>(readMirroredActiveId);
  const [runOn, setRunOn] = useState(RUN_ANYWHERE);
  const link = useRef<ThreadLink>(null as unknown as ThreadLink);
  if (link.current === null) link.current = resumeThread(activeId);
  const [pending, setPending] = useState(() => pendingAnswer !== null && pendingAnswer.thread === link.current);
  // With its answer still on its way, the mirrored thread is newer than any stored copy.
  const lastLoaded = useRef<string | null>(pending ? link.current.id : null);
  const announced = useRef<string | undefined>(undefined);
  const mounted = useRef(true);
  const composerRef = useRef<HTMLTextAreaElement | null>(null);

  const save = useMutation(api.conversations.save);
  const remove = useMutation(api.conversations.remove);
  const ask = useAction(api.actions.ragChat.ask);

  const focusSoon = useCallback(() => {
    window.setTimeout(() => composerRef.current?.focus(), FOCUS_DELAY_MS);
  }, []);

  // An answer settling while this chat shows its thread joins the thread as it then stands.
  const takeAnswer = useCallback(
    (p: PendingAnswer) => {
      void p.request.then((settled) => {
        if (!mounted.current || pendingAnswer !== p) return;
        if (isShownThread(p.thread)) {
          finishPending(p);
          // The thread in memory is now the newest copy: no stored one replaces it.
          lastLoaded.current = p.thread.id;
          setMessages((m) => [...m, answerMessage(settled)]);
          setPending(false);
          focusSoon();
        }
      });
    },
    [focusSoon],
  );

  useEffect(() => {
    mounted.current = true;
    const p = pendingAnswer;
    if (p && p.thread === link.current) takeAnswer(p);
    const stop = onThreadLinked((l, id) => {
      if (l !== link.current) return;
      lastLoaded.current = id;
      setActiveId(id);
    });
    return () => {
      mounted.current = false;
      stop();
    };
  }, [takeAnswer]);

  useEffect(() => mirrorThread(messages), [messages]);
  useEffect(() => mirrorActiveId(activeId), [activeId]);

  useEffect(() => {
    const frameId = newestBriefId(messages);
    if (frameId && frameId !== announced.current) {
      announced.current = frameId;
      announceFrame(frameId);
    }
  }, [messages]);

  useEffect(() => {
    composerRef.current?.focus();
  }, [activeId]);

  const newChat = useCallback(() => {
    link.current = startThread(null);
    lastLoaded.current = null;
    setMessages([]);
    setActiveId(null);
    setPending(false);
    forgetMirror();
    focusSoon();
  }, [focusSoon]);

  useEffect(() => {
    window.addEventListener(NEW_THREAD_EVENT, newChat);
    return () => window.removeEventListener(NEW_THREAD_EVENT, newChat);
  }, [newChat]);

  const send = useCallback(
    (text: string): boolean => {
      const question = text.trim();
      if (question === "" || pending) return false;
      const history = toTurns(messages);
      const thread = [...messages, { role: "user" as const, content: question }];
      setMessages(thread);
      setPending(true);
      void saveThread(link.current, thread, save);
      const request = ask({ message: question, history, ...(runOn !== RUN_ANYWHERE ? { targetDeviceId: runOn } : {}) }).then(
        settledFromAnswer,
        settledFromError,
      );
      takeAnswer(askInBackground(link.current, thread, request, save));
      return true;
    },
    [ask, messages, pending, runOn, save, takeAnswer],
  );

  const openConversation = useCallback((id: string) => {
    link.current = startThread(id);
    lastLoaded.current = null;
    setPending(false);
    setActiveId(id);
  }, []);

  // A stored copy replaces the thread once per conversation opened or restored.
  const storedLoaded = useCallback((stored: Conversation) => {
    if (!Array.isArray(stored.messages) || stored._id === lastLoaded.current || stored._id !== link.current.id) return;
    lastLoaded.current = stored._id;
    setMessages(threadFromStored(stored.messages));
  }, []);

  const deleteConversation = useCallback(
    (id: string) => {
      void runCall(() => remove({ id }), { fallback: "Could not delete the conversation" }).then((removed) => {
        if (removed.ok && mounted.current && link.current.id === id) newChat();
      });
    },
    [newChat, remove],
  );

  return {
    messages,
    activeId,
    pending,
    runOn,
    setRunOn,
    composerRef,
    send,
    newChat,
    openConversation,
    storedLoaded,
    deleteConversation,
    focusSoon,
  };
}
