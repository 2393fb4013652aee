import { lazy, Suspense } from "react";
import { markdownClasses } from "./markdownClasses";

export interface MarkdownOutputProps {
  content: string;
  className?: string;
  onFileClick?: (path: string) => void;
}

// The renderer and the code highlighting it draws with load when the first
// text is shown; until then the text stands as it was written. Once loaded,
// a text mounted later renders at once.
const MarkdownRenderer = lazy(() => import("./MarkdownRenderer"));

function PlainText({ content, className }: MarkdownOutputProps) {
  return (
    <div className={markdownClasses(className)} data-testid="markdown-loading" style={{ whiteSpace: "pre-wrap" }}>
      {content}
    </div>
  );
}

/** The one renderer for every text an agent writes (see MarkdownRenderer). */
export function MarkdownOutput(props: MarkdownOutputProps) {
  return (
    <Suspense fallback={<PlainText {...props} />}>
      <MarkdownRenderer {...props} />
    </Suspense>
  );
}
