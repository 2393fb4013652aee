import { useLayoutEffect, type KeyboardEvent, type RefObject } from "react";
import { Button, TextArea } from "../../../frame/design";

export const COMPOSER_PLACEHOLDER = "Ask anything...";
const MAX_HEIGHT = 160;

export interface ComposerProps {
  value: string;
  onChange: (value: string) => void;
  onSend: () => void;
  locked: boolean;
  fieldRef: RefObject<HTMLTextAreaElement | null>;
}

/** The question field: grows with its text up to 160 px; Enter sends, Shift+Enter breaks the line. */
export function Composer({ value, onChange, onSend, locked, fieldRef }: ComposerProps) {
  useLayoutEffect(() => {
    const field = fieldRef.current;
    if (!field) return;
    field.style.height = "auto";
    if (value !== "") field.style.height = `${Math.min(field.scrollHeight, MAX_HEIGHT)}px`;
  }, [value, fieldRef]);

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && !e.shiftKey && !e.nativeEvent.isComposing) {
      e.preventDefault();
      onSend();
    }
  };
  return (
    <div className="chat-composer">
      <TextArea
        ref={fieldRef}
        label="Question"
        hideLabel
        fieldClassName="chat-composer-field"
        className="chat-composer-input"
        rows={1}
        placeholder={COMPOSER_PLACEHOLDER}
        value={value}
        disabled={locked}
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={onKeyDown}
      />
      <Button className="chat-send" aria-label="Send" disabled={locked || value.trim() === ""} onClick={onSend}>
        ↑
      </Button>
    </div>
  );
}
