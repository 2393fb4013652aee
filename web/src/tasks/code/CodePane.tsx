import { Fragment, useMemo, useState, type CSSProperties } from "react";
import { Prism as SyntaxHighlighter } from "react-syntax-highlighter";
import { toast } from "sonner";
import type { ReviewComment } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { reviewColors } from "../../frame/design/outputColors";
import { useThemeTokens } from "../../frame/design/theme";
import { codeScheme, prismLanguage, renderTokens, type TokenNode } from "./highlight";
import { codeLines, commentsByLine, commentsLabel } from "./model";
import { ReviewCommentForm } from "./ReviewCommentForm";
import { ReviewCommentItem } from "./ReviewCommentItem";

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

/**
 * A whole text, line by line, with review comments under their lines. The
 * text is highlighted once and cut into its lines, so that a block comment
 * or a long string keeps its colour across lines.
 */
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

  const renderRows = ({ rows, stylesheet }: { rows: TokenNode[]; stylesheet: Record<string, CSSProperties> }) =>
    lines.map((_, i) => {
      const n = i + 1;
      const row = rows[i];
      const here = byLine.get(n) ?? [];
      const marked = here.length > 0;
      const numberColour = marked ? (t.dark ? reviewColors.commentedDark : reviewColors.commentedLight) : t.dark ? reviewColors.numberDark : reviewColors.numberLight;
      const code = row?.children && row.children.length > 0 ? renderTokens(row.children, stylesheet) : " ";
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
            <span className="druvo-code-text">{code}</span>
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
    });

  return (
    <div className="druvo-code-pane" data-testid={`code-pane-${label}`}>
      <div className="druvo-code-label">{label}</div>
      <SyntaxHighlighter
        language={prismLanguage(language)}
        style={codeScheme()}
        wrapLines
        PreTag="div"
        CodeTag="div"
        customStyle={{ margin: 0, padding: 0, background: "transparent", overflow: "auto", flex: 1 }}
        codeTagProps={{ className: "druvo-code-lines", role: "list", style: { background: "transparent" } }}
        renderer={renderRows as never}
      >
        {code}
      </SyntaxHighlighter>
    </div>
  );
}
