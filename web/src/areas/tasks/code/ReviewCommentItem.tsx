import type { ReviewComment } from "../../../frame/backend";
import { Button } from "../../../frame/design";

export interface ReviewCommentItemProps {
  comment: ReviewComment;
  onResolve: (id: string) => void;
}

/** One review comment: its author, time and text, and "Resolve" while it is open. */
export function ReviewCommentItem({ comment, onResolve }: ReviewCommentItemProps) {
  return (
    <div className="code-review-comment" data-resolved={comment.resolved} data-testid="review-comment">
      <div className="code-review-formbar">
        <strong>{comment.author}</strong>
        <small>{new Date(comment.createdAt).toLocaleString()}</small>
        <span className="code-git-grow" />
        {!comment.resolved && (
          <Button className="dlv-button" onClick={() => onResolve(comment._id)}>
            Resolve
          </Button>
        )}
      </div>
      <div className="code-review-text">{comment.content}</div>
    </div>
  );
}
