import { compositionTiming, remotionCommands, type RemotionInfo } from "./files";
import { counted } from "./model";
import { Button } from "../../../frame/design";

export interface RemotionPanelProps {
  info: RemotionInfo;
  fileCount: number;
  copied: boolean;
  onCopy: (text: string) => void;
  onViewSource: (path: string) => void;
  maxHeight: string;
}

/** A Remotion project: its compositions, imports and source files, and the commands to run it. */
export function RemotionPanel({ info, fileCount, copied, onCopy, onViewSource, maxHeight }: RemotionPanelProps) {
  const commands = remotionCommands(info.compositions);
  const n = info.compositions.length;
  return (
    <section className="dlv-remotion" style={{ maxHeight }} data-testid="remotion-panel">
      <div className="dlv-remotion-row">
        <strong>Remotion Video</strong>
        <span className="dlv-pill">{counted(fileCount, "file")}</span>
        <span className="dlv-pill">{n > 0 ? `${counted(n, "composition")} detected` : "Remotion components detected"}</span>
        {copied && <span className="dlv-pill">Copied!</span>}
      </div>
      {n > 0 && (
        <div>
          <h4>Compositions / Scenes</h4>
          <ol>
            {info.compositions.map((c, i) => (
              <li key={`${i}-${c.name}`} className="dlv-remotion-row">
                <strong>{c.name}</strong>
                {compositionTiming(c) && <span>{compositionTiming(c)}</span>}
                {c.width !== undefined && c.height !== undefined && <span>{`${c.width}x${c.height}`}</span>}
              </li>
            ))}
          </ol>
        </div>
      )}
      {info.imports.length > 0 && (
        <div>
          <h4>Remotion APIs Used</h4>
          <div className="dlv-remotion-row">
            {info.imports.map((name) => (
              <code key={name}>{name}</code>
            ))}
          </div>
        </div>
      )}
      <div>
        <h4>Source Files</h4>
        {info.remotionFiles.map((f, i) => (
          <div key={`${i}-${f.path}`} className="dlv-remotion-row">
            <code>{f.path}</code>
            <Button className="dlv-button" onClick={() => onViewSource(f.path)}>
              View Source
            </Button>
          </div>
        ))}
      </div>
      <div>
        <h4>Run Locally</h4>
        <div className="dlv-remotion-row">
          <Button className="dlv-button" onClick={() => onCopy(commands.studio)}>
            Open in Remotion Studio
          </Button>
          <Button className="dlv-button" onClick={() => onCopy(commands.render)}>
            Render MP4
          </Button>
        </div>
        {commands.specific.length > 0 && (
          <div className="dlv-remotion-row dlv-remotion-more">
            <span>Render specific composition:</span>
            {commands.specific.map((c) => (
              <Button key={c.name} className="dlv-button" onClick={() => onCopy(c.command)}>
                {c.name}
              </Button>
            ))}
          </div>
        )}
      </div>
      <p className="dlv-remotion-note">
        Save the source files to your project directory first (use the <strong>Files</strong> tab to download), then run the commands above. Requires{" "}
        <code>remotion</code> and <code>@remotion/cli</code> as dependencies.
      </p>
    </section>
  );
}
