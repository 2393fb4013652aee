import { useEffect, useRef, useState } from "react";
import { Button, TextArea } from "../../../frame/design";

export interface ReviewCommentFormProps {
  /** Called with the trimmed text; the form stays open until its owner closes it. */
  onSubmit: (text: string) => void | Promise<void>;
  onCancel: () => void;
}

/** The form under a line: Cmd/Ctrl+Enter comments, Escape cancels. */
export function ReviewCommentForm({ onSubmit, onCancel }: ReviewCommentFormProps) {
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);
  const area = useRef<HTMLTextAreaElement>(null);
  useEffect(() => area.current?.focus(), []);
  const blank = text.trim() === "";
  const submit = async () => {
    if (blank || sending) return;
    setSending(true);
    try {
      await onSubmit(text.trim());
    } finally {
      setSending(false);
    }
  };
  return (
    <div className="code-review-form">
      <TextArea
        ref={area}
        label="Review comment"
        hideLabel
        placeholder="Leave a review comment..."
        rows={3}
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && (e.metaKey || e.ctrlKey)) {
            e.preventDefault();
            void submit();
          } else if (e.key === "Escape") {
            e.stopPropagation();
            onCancel();
          }
        }}
      />
      <div className="code-review-formbar">
        <small>Cmd+Enter to submit, Esc to cancel</small>
        <span className="code-git-grow" />
        <Button className="dlv-button" onClick={onCancel}>
          Cancel
        </Button>
        <Button className="dlv-button" disabled={blank || sending} onClick={() => void submit()}>
          Comment
        </Button>
      </div>
    </div>
  );
}
