import type { ReviewComment } from "../../frame/backend/api";

export interface ReviewCommentItemProps {
  comment: ReviewComment;
  onResolve: (id: string) => void;
}

/** One review comment: its author, time and text, and "Resolve" while it is open. */
export function ReviewCommentItem({ comment, onResolve }: ReviewCommentItemProps) {
  return (
    <div className="druvo-review-comment" data-resolved={comment.resolved} data-testid="review-comment">
      <div className="druvo-review-formbar">
        <strong>{comment.author}</strong>
        <small>{new Date(comment.createdAt).toLocaleString()}</small>
        <span style={{ flex: 1 }} />
        {!comment.resolved && (
          <button type="button" className="druvo-dlv-button" onClick={() => onResolve(comment._id)}>
            Resolve
          </button>
        )}
      </div>
      <div style={{ whiteSpace: "pre-wrap" }}>{comment.content}</div>
    </div>
  );
}
