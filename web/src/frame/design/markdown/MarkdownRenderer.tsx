import { Children, createContext, memo, useContext, type ReactNode } from "react";
import ReactMarkdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { CodeBlock } from "./CodeBlock";
import { isInlineCodePath, splitWorkspacePaths } from "./filePaths";
import { markdownClasses } from "./markdownClasses";
import type { MarkdownOutputProps } from "./MarkdownOutput";
import "./markdown.css";

function FileLink({ path, onFileClick }: { path: string; onFileClick: (path: string) => void }) {
  return (
    <button type="button" className="md-file-link" title="Click to open file" onClick={() => onFileClick(path)}>
      <svg width="11" height="11" viewBox="0 0 16 16" aria-hidden="true">
        <path d="M4 1h5l4 4v10H4z M9 1v4h4" fill="none" stroke="currentColor" strokeWidth="1.4" />
      </svg>
      {path}
    </button>
  );
}

/** Turns the plain-text children of a block into text and file links. */
function withPathLinks(children: ReactNode, onFileClick: (path: string) => void): ReactNode {
  return Children.map(children, (child) => {
    if (typeof child !== "string") return child;
    const pieces = splitWorkspacePaths(child);
    if (pieces.length === 1 && pieces[0].kind === "text") return child;
    return pieces.map((piece, i) => (piece.kind === "text" ? piece.text : <FileLink key={i} path={piece.path} onFileClick={onFileClick} />));
  });
}

function codeText(children: ReactNode): string {
  return Children.toArray(children)
    .map((c) => (typeof c === "string" || typeof c === "number" ? String(c) : ""))
    .join("");
}

// What a file path in the text opens; none leaves paths as plain text.
const FileClick = createContext<((path: string) => void) | undefined>(undefined);

// One set of element renderers for every text: new ones on each render would
// make React throw the drawn elements away and build them again each time
// the text's owner re-renders, with the same text.
const components: Components = {
  // Fenced code is drawn by `code` alone; the <pre> wrapper would only get in the way.
  pre: ({ children }) => <>{children}</>,
  code: function Code({ className, children }) {
    const onFileClick = useContext(FileClick);
    const text = codeText(children).replace(/\n$/, "");
    const lang = /language-(\w+)/.exec(className ?? "");
    if (lang || text.includes("\n")) {
      return <CodeBlock language={lang ? lang[1] : "text"} code={text} />;
    }
    if (onFileClick && isInlineCodePath(text)) {
      return <FileLink path={text} onFileClick={onFileClick} />;
    }
    return <code className="md-inline-code">{text}</code>;
  },
  a: ({ href, children }) => (
    <a href={href} target="_blank" rel="noopener noreferrer">
      {children}
    </a>
  ),
  p: function Paragraph({ children }) {
    const onFileClick = useContext(FileClick);
    return <p>{onFileClick ? withPathLinks(children, onFileClick) : children}</p>;
  },
  li: function ListItem({ children, className }) {
    const onFileClick = useContext(FileClick);
    return <li className={className}>{onFileClick ? withPathLinks(children, onFileClick) : children}</li>;
  },
  table: ({ children }) => (
    <div className="md-table-box">
      <table>{children}</table>
    </div>
  ),
};

const remarkPlugins = [remarkGfm];

/**
 * The one renderer for every text an agent writes. Raw HTML stays text (no
 * raw-HTML plugin), and link and image addresses outside http, https, irc,
 * ircs, mailto, xmpp or relative ones are emptied by the default URL filter.
 */
function MarkdownRenderer({ content, className, onFileClick }: MarkdownOutputProps) {
  return (
    <div className={markdownClasses(className)}>
      <FileClick.Provider value={onFileClick}>
        <ReactMarkdown remarkPlugins={remarkPlugins} components={components}>
          {content}
        </ReactMarkdown>
      </FileClick.Provider>
    </div>
  );
}

// The same text is not parsed again when its owner re-renders.
export default memo(MarkdownRenderer);
