import { palette } from "../../../frame/design";
import { briefTypeInfo } from "./model";

/** The badge of a brief's type, with its mark, in the type's colour; `caps` for the document head. */
export function BriefTypeBadge({ type, caps = false }: { type: string | undefined; caps?: boolean }) {
  const info = briefTypeInfo(type);
  return (
    <span
      className="briefs-type-badge"
      data-type={info.label}
      style={{ color: info.color, background: `${info.color}1a`, borderColor: `${info.color}55`, textTransform: caps ? "uppercase" : undefined }}
    >
      <span aria-hidden="true">{info.mark}</span> {info.label}
    </span>
  );
}

/** "Published" with a green dot. */
export function PublishedMark() {
  return (
    <span className="briefs-published">
      <span className="briefs-dot" style={{ background: palette.green }} />
      Published
    </span>
  );
}
