import type { FrameBlock } from "../../../frame/backend";
import { PublicFrameBlock } from "../../../frame/page";

/** One block of the shown brief, read-only, by the public page's rules, drawn compact. */
export function ArtifactBlock({ block, accent }: { block: FrameBlock; accent: string }) {
  return <PublicFrameBlock block={block} accent={accent} />;
}

/** Every block of the brief in order; an absent list is none. */
export function ArtifactBlocks({ blocks, accent }: { blocks: FrameBlock[] | undefined; accent: string }) {
  return (
    <div className="pf-compact" data-testid="artifact-blocks">
      {(Array.isArray(blocks) ? blocks : []).map((block, i) => (
        <ArtifactBlock key={typeof block?.id === "string" ? block.id : i} block={block} accent={accent} />
      ))}
    </div>
  );
}
