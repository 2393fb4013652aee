import { palette } from "../../frame/design";
import { AssistantAvatar } from "./AssistantAvatar";

const suggestions = [
  { text: "Draft a competitor battlecard", mark: "✎", color: palette.blue },
  { text: "Summarize last week's deals", mark: "Σ", color: palette.green },
  { text: "Create a dashboard of Q1 product feedback", mark: "▦", color: palette.amber },
  { text: "Have Spark draft a product launch memo", mark: "→", color: palette.violet },
] as const;

/** The empty thread: what the chat is for, and four questions to start from. */
export function WelcomeScreen({ onSuggest }: { onSuggest: (text: string) => void }) {
  return (
    <div className="ask-welcome" data-testid="ask-welcome">
      <AssistantAvatar size={44} />
      <h2 className="ask-welcome-title">What should we work on?</h2>
      <p className="ask-welcome-line">Ask a question, draft a frame, or hand a task off to one of your agents.</p>
      <div className="ask-suggestions">
        {suggestions.map((s) => (
          <button key={s.text} type="button" className="ask-suggestion" onClick={() => onSuggest(s.text)}>
            <span className="ask-suggestion-mark" style={{ color: s.color }} aria-hidden="true">
              {s.mark}
            </span>
            {s.text}
          </button>
        ))}
      </div>
    </div>
  );
}
