/** Three dots pulsing one after another while an answer is on its way. */
export function TypingDots() {
  return (
    <span className="chat-typing" role="status" aria-label="Answer on its way" data-testid="typing-dots">
      {[0, 1, 2].map((i) => (
        <span key={i} className="chat-typing-dot" style={{ animationDelay: `${i * 0.2}s` }} />
      ))}
    </span>
  );
}
