import { Button } from "../../../frame/design";
import { PageErrorBoundary } from "../../../frame/page";
import { ArtifactEmpty, ArtifactPane } from "./ArtifactPane";
import { AskAiChat } from "./AskAiChat";
import { FallbackBoundary } from "./FallbackBoundary";
import { useArtifactPane } from "./useArtifactPane";
import { useWideWindow } from "./useWideWindow";

/**
 * The Ask-AI page: the chat on the left and, on a window of 1024 px and more,
 * the brief its answers created. The tab has no frame of its own, so each
 * column keeps its own failures.
 */
export default function AskAiPage() {
  const { open, frameId, setOpen } = useArtifactPane();
  const wide = useWideWindow();
  const paneShown = open && wide;
  const close = () => setOpen(false);
  return (
    <div className="chat-page" data-testid="page-chat" data-pane={paneShown ? "open" : "closed"}>
      <h1 className="druvo-visually-hidden">Ask AI</h1>
      <div className={paneShown ? "chat-chat-column chat-chat-column-narrow" : "chat-chat-column"}>
        <PageErrorBoundary pageName="Ask AI chat">
          <AskAiChat />
        </PageErrorBoundary>
      </div>
      {paneShown && (
        <FallbackBoundary name="the artifact pane" fallback={<ArtifactEmpty onClose={close} />}>
          <ArtifactPane frameId={frameId} onClose={close} />
        </FallbackBoundary>
      )}
      {wide && !open && (
        <Button className="chat-show-pane" aria-label="Open artifact pane" onClick={() => setOpen(true)}>
          Show artifact
        </Button>
      )}
    </div>
  );
}
