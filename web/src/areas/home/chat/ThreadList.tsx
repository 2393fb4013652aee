import type { MouseEvent } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button, Empty } from "../../../frame/design";
import { threadAge } from "./model";

export interface ThreadListProps {
  activeId: string | null;
  onOpen: (id: string) => void;
  onDelete: (id: string) => void;
  onNewChat: () => void;
  onClose: () => void;
}

/** The stored conversations, newest first as the service gives them; the active one highlighted. */
export function ThreadList({ activeId, onOpen, onDelete, onNewChat, onClose }: ThreadListProps) {
  const rows = useQuery(api.conversations.list, {});
  const now = Date.now();
  const remove = (e: MouseEvent, id: string) => {
    e.stopPropagation();
    onDelete(id);
  };
  return (
    <aside className="chat-threads" data-testid="thread-list" aria-label="Conversations">
      <div className="chat-threads-head">
        <Button className="chat-new-chat" onClick={onNewChat}>
          + New chat
        </Button>
        <Button className="chat-icon-button" title="Hide conversations" aria-label="Hide conversations" onClick={onClose}>
          «
        </Button>
      </div>
      {!rows || rows.length === 0 ? (
        <Empty className="chat-threads-empty">Your conversations will appear here</Empty>
      ) : (
        <ul className="chat-thread-rows">
          {rows.map((r) => (
            <li key={r._id}>
              <div
                role="button"
                tabIndex={0}
                className="chat-thread-row"
                data-testid="thread-row"
                aria-current={r._id === activeId ? "true" : undefined}
                onClick={() => onOpen(r._id)}
                onKeyDown={(e) => {
                  if (e.key === "Enter" || e.key === " ") {
                    e.preventDefault();
                    onOpen(r._id);
                  }
                }}
              >
                <span className="chat-thread-title">{r.title}</span>
                <span className="chat-thread-age">{threadAge(r.updatedAt, now)}</span>
                <Button className="chat-thread-delete" title="Delete" aria-label={`Delete ${r.title}`} onClick={(e) => remove(e, r._id)}>
                  ✕
                </Button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
}
