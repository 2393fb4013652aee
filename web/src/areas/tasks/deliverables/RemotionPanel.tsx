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
    <section className="druvo-remotion" style={{ maxHeight }} data-testid="remotion-panel">
      <div className="druvo-remotion-row">
        <strong>Remotion Video</strong>
        <span className="druvo-dlv-pill">{counted(fileCount, "file")}</span>
        <span className="druvo-dlv-pill">{n > 0 ? `${counted(n, "composition")} detected` : "Remotion components detected"}</span>
        {copied && <span className="druvo-dlv-pill">Copied!</span>}
      </div>
      {n > 0 && (
        <div>
          <h4>Compositions / Scenes</h4>
          <ol>
            {info.compositions.map((c, i) => (
              <li key={`${i}-${c.name}`} className="druvo-remotion-row">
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
          <div className="druvo-remotion-row">
            {info.imports.map((name) => (
              <code key={name}>{name}</code>
            ))}
          </div>
        </div>
      )}
      <div>
        <h4>Source Files</h4>
        {info.remotionFiles.map((f, i) => (
          <div key={`${i}-${f.path}`} className="druvo-remotion-row">
            <code>{f.path}</code>
            <Button className="druvo-dlv-button" onClick={() => onViewSource(f.path)}>
              View Source
            </Button>
          </div>
        ))}
      </div>
      <div>
        <h4>Run Locally</h4>
        <div className="druvo-remotion-row">
          <Button className="druvo-dlv-button" onClick={() => onCopy(commands.studio)}>
            Open in Remotion Studio
          </Button>
          <Button className="druvo-dlv-button" onClick={() => onCopy(commands.render)}>
            Render MP4
          </Button>
        </div>
        {commands.specific.length > 0 && (
          <div className="druvo-remotion-row druvo-remotion-more">
            <span>Render specific composition:</span>
            {commands.specific.map((c) => (
              <Button key={c.name} className="druvo-dlv-button" onClick={() => onCopy(c.command)}>
                {c.name}
              </Button>
            ))}
          </div>
        )}
      </div>
      <p className="druvo-remotion-note">
        Save the source files to your project directory first (use the <strong>Files</strong> tab to download), then run the commands above. Requires{" "}
        <code>remotion</code> and <code>@remotion/cli</code> as dependencies.
      </p>
    </section>
  );
}
