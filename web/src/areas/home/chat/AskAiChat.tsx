import { useEffect, useRef, useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { takeHandedOverPrompt } from "../../../frame/nav";
import { Composer } from "./Composer";
import { MessageList } from "./MessageList";
import { autoRunOn } from "./model";
import { RunOnSelect } from "./RunOnSelect";
import { StoredConversation } from "./StoredConversation";
import { ThreadList } from "./ThreadList";
import { useAskAiChat } from "./useAskAiChat";
import { WelcomeScreen } from "./WelcomeScreen";
import "./chat.css";

/** The Ask-AI chat: the thread with its composer, the stored conversations beside it. */
export function AskAiChat() {
  const chat = useAskAiChat();
  const { messages, pending, runOn, setRunOn, composerRef, focusSoon } = chat;
  const [text, setText] = useState("");
  const [listOpen, setListOpen] = useState(false);
  const touched = useRef(false);
  const devices = useQuery(api.devices.listConnected, {});

  // A prompt another page handed over starts the composer, focused.
  useEffect(() => {
    const prompt = takeHandedOverPrompt();
    if (prompt === null) return;
    setText(prompt);
    focusSoon();
  }, [focusSoon]);

  // Until the user picks, "Run on" follows the computers as they change.
  useEffect(() => {
    if (!touched.current) setRunOn((current) => autoRunOn(devices, current));
  }, [devices, setRunOn]);

  const send = () => {
    if (chat.send(text)) setText("");
  };
  const suggest = (suggestion: string) => {
    setText(suggestion);
    chat.focusSoon();
  };

  return (
    <div className="chat-chat" data-testid="ask-chat">
      <StoredConversation id={chat.activeId} onLoaded={chat.storedLoaded} />
      {listOpen && (
        <ThreadList
          activeId={chat.activeId}
          onOpen={chat.openConversation}
          onDelete={chat.deleteConversation}
          onNewChat={chat.newChat}
          onClose={() => setListOpen(false)}
        />
      )}
      <div className="chat-main">
        {!listOpen && (
          <Button className="chat-icon-button chat-show-threads" title="Show conversations" aria-label="Show conversations" onClick={() => setListOpen(true)}>
            ☰
          </Button>
        )}
        <div className="chat-thread" data-testid="chat-thread">
          {messages.length === 0 && !pending ? (
            <WelcomeScreen onSuggest={suggest} />
          ) : (
            <MessageList key={chat.activeId ?? ""} messages={messages} pending={pending} />
          )}
        </div>
        <div className="chat-foot">
          <Composer value={text} onChange={setText} onSend={send} locked={pending} fieldRef={composerRef} />
          <div className="chat-foot-line">
            <RunOnSelect
              devices={devices}
              value={runOn}
              onChange={(v) => {
                touched.current = true;
                setRunOn(v);
              }}
            />
            <span className="chat-disclaimer">Tasks from Ask AI use this computer · Druvo can make mistakes</span>
          </div>
        </div>
      </div>
    </div>
  );
}
