import { Fragment, useMemo, useState } from "react";
import { toast } from "sonner";
import type { ReviewComment } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { reviewColors, useThemeTokens } from "../../frame/design";
import { LineCode } from "./highlight";
import { codeLines, commentsByLine, commentsLabel } from "./model";
import { ReviewCommentForm } from "./ReviewCommentForm";
import { ReviewCommentItem } from "./ReviewCommentItem";
import "../deliverables/deliverables.css";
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

/** A whole text, line by line, with review comments under their lines. */
export function CodePane({ code, language, label, filePath, taskId, comments = [], addComment, resolveComment }: CodePaneProps) {
  const t = useThemeTokens();
  const [formLine, setFormLine] = useState<number | null>(null);
  const lines = useMemo(() => codeLines(code), [code]);
  const byLine = useMemo(() => commentsByLine(comments), [comments]);
  const commenting = Boolean(filePath && taskId && addComment && resolveComment);

  const submit = async (line: number, text: string) => {
    try {
      await addComment!(filePath!, line, text);
      setFormLine((open) => (open === line ? null : open));
    } catch (e) {
      toast.error(callMessage(e, "Failed to add the comment"));
    }
  };

  return (
    <div className="druvo-code-pane" data-testid={`code-pane-${label}`}>
      <div className="druvo-code-label">{label}</div>
      <div className="druvo-code-lines" role="list">
        {lines.map((line, i) => {
          const n = i + 1;
          const here = byLine.get(n) ?? [];
          const marked = here.length > 0;
          const numberColour = marked ? (t.dark ? reviewColors.commentedDark : reviewColors.commentedLight) : t.dark ? reviewColors.numberDark : reviewColors.numberLight;
          return (
            <Fragment key={n}>
              <div
                role="listitem"
                className="druvo-code-line"
                data-line={n}
                data-commented={marked}
                style={marked ? { background: t.dark ? reviewColors.commentedLineDark : reviewColors.commentedLineLight } : undefined}
              >
                {commenting ? (
                  <button type="button" className="druvo-code-no" style={{ color: numberColour }} title="Click to add a review comment" onClick={() => setFormLine(formLine === n ? null : n)}>
                    {n}
                  </button>
                ) : (
                  <span className="druvo-code-no" style={{ color: numberColour }}>
                    {n}
                  </span>
                )}
                <span className="druvo-code-text">
                  <LineCode line={line} language={language} />
                </span>
                {marked && (
                  <span className="druvo-code-count" title={commentsLabel(here.length)}>
                    {here.length}
                  </span>
                )}
              </div>
              {here.map((c) => (
                <ReviewCommentItem key={c._id} comment={c} onResolve={(id) => resolveComment?.(id)} />
              ))}
              {commenting && formLine === n && <ReviewCommentForm onSubmit={(text) => submit(n, text)} onCancel={() => setFormLine(null)} />}
            </Fragment>
          );
        })}
      </div>
    </div>
  );
}
