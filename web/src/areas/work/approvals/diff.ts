// A unified diff read into files, hunks and numbered lines for the line table.

export interface DiffLine {
  type: "add" | "remove" | "context";
  content: string;
  oldLine?: number;
  newLine?: number;
}

export interface DiffHunk {
  header: string;
  lines: DiffLine[];
}

export interface DiffFile {
  path: string;
  hunks: DiffHunk[];
  additions: number;
  deletions: number;
}

const GIT_HEADER = /^diff --git a\/.+ b\/(.+)$/;
const HUNK_HEADER = /^@@ -(\d+)(?:,\d+)? \+(\d+)(?:,\d+)? @@/;

export function parseUnifiedDiff(content: string): DiffFile[] {
  const lines = content.split("\n");
  const files: DiffFile[] = [];
  let file: DiffFile | undefined;
  let hunk: DiffHunk | undefined;
  let oldNo = 0;
  let newNo = 0;
  const openFile = () => {
    file = { path: "", hunks: [], additions: 0, deletions: 0 };
    files.push(file);
    return file;
  };

  for (const line of lines) {
    if (line.startsWith("diff --git")) {
      const m = GIT_HEADER.exec(line);
      file = { path: m ? m[1]! : "unknown", hunks: [], additions: 0, deletions: 0 };
      files.push(file);
      hunk = undefined;
      continue;
    }
    if (line.startsWith("index ") || line.startsWith("--- ") || line.startsWith("+++ ")) continue;
    if (line.startsWith("@@")) {
      const m = HUNK_HEADER.exec(line);
      oldNo = m ? Number(m[1]) : 0;
      newNo = m ? Number(m[2]) : 0;
      hunk = { header: line, lines: [] };
      (file ?? openFile()).hunks.push(hunk);
      continue;
    }
    const f = file ?? openFile();
    if (!hunk) {
      hunk = { header: "", lines: [] };
      f.hunks.push(hunk);
    }
    if (line.startsWith("+")) {
      hunk.lines.push({ type: "add", content: line.slice(1), newLine: newNo++ });
      f.additions += 1;
    } else if (line.startsWith("-")) {
      hunk.lines.push({ type: "remove", content: line.slice(1), oldLine: oldNo++ });
      f.deletions += 1;
    } else {
      hunk.lines.push({ type: "context", content: line.startsWith(" ") ? line.slice(1) : line, oldLine: oldNo++, newLine: newNo++ });
    }
  }

  if (files.length > 0) return files;
  // Only header lines: show them as they are, numbered by position.
  return [
    {
      path: "",
      additions: 0,
      deletions: 0,
      hunks: [
        {
          header: "",
          lines: lines.map((l, i): DiffLine => {
            const type = l.startsWith("+") && !l.startsWith("+++") ? "add" : l.startsWith("-") && !l.startsWith("---") ? "remove" : "context";
            return { type, content: l, oldLine: i + 1, newLine: i + 1 };
          }),
        },
      ],
    },
  ];
}
