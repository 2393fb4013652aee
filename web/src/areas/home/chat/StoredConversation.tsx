import { useEffect } from "react";
import { api, type Conversation, useQuery } from "../../../frame/backend";
import { FallbackBoundary } from "./FallbackBoundary";

function Subscription({ id, onLoaded }: { id: string; onLoaded: (c: Conversation) => void }) {
  const stored = useQuery(api.conversations.get, { id });
  useEffect(() => {
    if (stored) onLoaded(stored);
  }, [stored, onLoaded]);
  return null;
}

/**
 * The stored copy of the active conversation, handed up as it arrives. A
 * failing read (an id that is no longer good) leaves the thread as it is.
 */
export function StoredConversation({ id, onLoaded }: { id: string | null; onLoaded: (c: Conversation) => void }) {
  if (id === null) return null;
  return (
    <FallbackBoundary key={id} name="the stored conversation" fallback={null}>
      <Subscription id={id} onLoaded={onLoaded} />
    </FallbackBoundary>
  );
}
