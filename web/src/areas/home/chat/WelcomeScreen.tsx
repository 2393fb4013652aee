import { Button } from "../../../frame/design";
import { AssistantAvatar } from "./AssistantAvatar";

const suggestions = [
  { text: "Draft a competitor battlecard", mark: "✎", tone: "blue" },
  { text: "Summarize last week's deals", mark: "Σ", tone: "green" },
  { text: "Create a dashboard of Q1 product feedback", mark: "▦", tone: "amber" },
  { text: "Have Spark draft a product launch memo", mark: "→", tone: "violet" },
] as const;

/** The empty thread: what the chat is for, and four questions to start from. */
export function WelcomeScreen({ onSuggest }: { onSuggest: (text: string) => void }) {
  return (
    <div className="chat-welcome" data-testid="ask-welcome">
      <AssistantAvatar size={44} />
      <h2 className="chat-welcome-title">What should we work on?</h2>
      <p className="chat-welcome-line">Ask a question, draft a frame, or hand a task off to one of your agents.</p>
      <div className="chat-suggestions">
        {suggestions.map((s) => (
          <Button key={s.text} className="chat-suggestion" onClick={() => onSuggest(s.text)}>
            <span className="chat-suggestion-mark" data-tone={s.tone} aria-hidden="true">
              {s.mark}
            </span>
            {s.text}
          </Button>
        ))}
      </div>
    </div>
  );
}
