import { useCallback, useMemo, useState } from "react";
import { type ReviewComment, runCall } from "../../../frame/backend";
import { Button, WindowedList, type WindowedRowProps } from "../../../frame/design";
import { LineTokens, useHighlightedLines } from "../../../frame/design/code";
import { commentsByLine, commentsLabel } from "./model";
import { ReviewCommentForm } from "./ReviewCommentForm";
import { ReviewCommentItem } from "./ReviewCommentItem";
import "./code.css";

export interface CodePaneProps {
  code: string;
  language: string;
  label: string;
  filePath?: string;
  taskId?: string;
  comments?: readonly ReviewComment[];
  /** Settles when the comment is stored; a rejection keeps the form and its text. */
  addComment?: (filePath: string, lineNumber: number, content: string) => Promise<unknown>;
  resolveComment?: (id: string) => void;
}

/** A line of the pane is 12 px text at 1.5 line height. */
const LINE_HEIGHT = 18;
const lineKey = (index: number) => index;

/**
 * A whole text, line by line, with review comments under their lines. Only
 * the lines in view (and a margin) are drawn; the text shows plain at once
 * and highlighted when the highlighter has worked through it.
 */
export function CodePane({ code, language, label, filePath, taskId, comments = [], addComment, resolveComment }: CodePaneProps) {
  const [formLine, setFormLine] = useState<number | null>(null);
  const { lines, highlighted } = useHighlightedLines(code, language);
  const byLine = useMemo(() => commentsByLine(comments), [comments]);
  const commenting = Boolean(filePath && taskId && addComment && resolveComment);

  const submit = useCallback(
    async (line: number, text: string) => {
      const added = await runCall(() => addComment!(filePath!, line, text), { fallback: "Failed to add the comment" });
      if (added.ok) setFormLine((open) => (open === line ? null : open));
    },
    [addComment, filePath],
  );

  const renderLine = (i: number, row: WindowedRowProps) => {
    const n = i + 1;
    const here = byLine.get(n) ?? [];
    const marked = here.length > 0;
    return (
      <div {...row}>
        <div role="listitem" className="code-line" data-line={n} data-commented={marked}>
          {commenting ? (
            <Button className="code-no" title="Click to add a review comment" onClick={() => setFormLine(formLine === n ? null : n)}>
              {n}
            </Button>
          ) : (
            <span className="code-no">{n}</span>
          )}
          <span className="code-text">
            <LineTokens line={lines[i] ?? []} />
          </span>
          {marked && (
            <span className="code-count" title={commentsLabel(here.length)}>
              {here.length}
            </span>
          )}
        </div>
        {here.map((c) => (
          <ReviewCommentItem key={c._id} comment={c} onResolve={(id) => resolveComment?.(id)} />
        ))}
        {commenting && formLine === n && <ReviewCommentForm onSubmit={(text) => submit(n, text)} onCancel={() => setFormLine(null)} />}
      </div>
    );
  };

  return (
    <div className="code-pane" data-testid={`code-pane-${label}`} data-highlighted={highlighted}>
      <div className="code-label">{label}</div>
      <WindowedList
        className="code-lines druvo-hl"
        role="list"
        count={lines.length}
        rowKey={lineKey}
        estimateHeight={LINE_HEIGHT}
        // The open form keeps its text while its line is scrolled away.
        keep={formLine !== null ? [formLine - 1] : undefined}
        renderRow={renderLine}
      />
    </div>
  );
}
