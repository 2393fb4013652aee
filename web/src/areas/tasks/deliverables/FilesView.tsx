import { CodeText } from "./CodeText";
import { saveText } from "./exportDeliverable";
import { baseName, deliverableLanguageMap, type DeliverableFile } from "./files";
import { Button, TextArea, useFlash } from "../../../frame/design";

export interface FilesViewProps {
  files: readonly DeliverableFile[];
  selected: number;
  onSelect: (index: number) => void;
  editing: boolean;
  edits: ReadonlyMap<number, string>;
  onEdit: (index: number, text: string) => void;
  height: string;
}

const extensionOf = (path: string) => {
  const name = baseName(path);
  const dot = name.lastIndexOf(".");
  return dot < 0 ? name : name.slice(dot + 1).toLowerCase();
};

/** The highlighter id of a file: by its fence language, else by its extension. */
export const fileLanguage = (f: DeliverableFile) => {
  const byLanguage = deliverableLanguageMap(f.language);
  return byLanguage !== "plaintext" ? byLanguage : deliverableLanguageMap(extensionOf(f.path));
};

/** Saves one file as extracted (edits not included) under its base name. */
export const downloadFile = (f: DeliverableFile) => saveText(f.content, baseName(f.path) || "file.txt", "text/plain;charset=utf-8");

/** The extracted files: a list on the left, the selected one on the right. */
export function FilesView({ files, selected, onSelect, editing, edits, onEdit, height }: FilesViewProps) {
  const [copied, flash] = useFlash<boolean>(2000);
  const file = files[selected];
  const edited = file !== undefined && edits.has(selected);
  const copy = async () => {
    if (!file) return;
    await navigator.clipboard.writeText(edits.get(selected) ?? file.content);
    flash(true);
  };
  return (
    <div className="dlv-files" style={{ height }} data-testid="deliverable-files">
      <div className="dlv-filelist">
        <h4>Extracted Files ({files.length})</h4>
        {files.map((f, i) => (
          <div key={`${i}-${f.path}`} className="dlv-row">
            <Button className="dlv-file" aria-current={i === selected} title={f.path} onClick={() => onSelect(i)}>
              <span className="dlv-file-name">{baseName(f.path)}</span>
              {edits.has(i) && <span className="dlv-modified">modified</span>}
              <small>{f.language}</small>
            </Button>
            <Button className="dlv-file dlv-file-dl" title="Download file" onClick={() => downloadFile(f)}>
              dl
            </Button>
          </div>
        ))}
      </div>
      {file && (
        <div className="dlv-fileview">
          <div className="dlv-filebar">
            <code>{file.path}</code>
            {editing && edited && <span className="dlv-modified">modified</span>}
            <Button className="dlv-button" onClick={() => void copy()}>
              {copied ? "Copied!" : "Copy"}
            </Button>
            <Button className="dlv-button" onClick={() => downloadFile(file)}>
              Download
            </Button>
          </div>
          {editing ? (
            <TextArea
              label={`Edit ${file.path}`}
              hideLabel
              fieldClassName="dlv-grow"
              className="dlv-textarea dlv-textarea-bare"
              value={edits.get(selected) ?? file.content}
              onChange={(e) => onEdit(selected, e.target.value)}
            />
          ) : (
            <CodeText code={file.content} language={fileLanguage(file)} />
          )}
        </div>
      )}
    </div>
  );
}
