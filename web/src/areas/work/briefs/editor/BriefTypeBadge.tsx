import type { CSSProperties } from "react";
import { asTextColor } from "../../../../frame/design";
import { briefTypeInfo } from "./briefTypeModel";

/** The badge of a brief's type, with its mark, in the type's colour; `caps` for the document head. */
export function BriefTypeBadge({ type, caps = false }: { type: string | undefined; caps?: boolean }) {
  const info = briefTypeInfo(type);
  return (
    <span
      className={caps ? "briefs-type-badge briefs-caps" : "briefs-type-badge"}
      data-type={info.label}
      style={{ "--tone": info.color, "--tone-text": asTextColor(info.color) } as CSSProperties}
    >
      <span aria-hidden="true">{info.mark}</span> {info.label}
    </span>
  );
}

/** "Published" with a green dot. */
export function PublishedMark() {
  return (
    <span className="briefs-published">
      <span className="briefs-dot" />
      Published
    </span>
  );
}
