// BriefBlock: the one renderer of a brief's nine block kinds, in three looks: the
// published page ("public", also drawn small inside ".pf-compact"), and the
// editor's paper as a document ("document") or as slides ("slide"). The
// editor reads more out of a block than the published page does (markup in
// text, callout kinds, image captions, a note for an empty block). The
// stylesheet frameBlocks.css draws every look; the brief's accent reaches it
// as custom properties set on the block, but for a metric card's borders,
// which are set on the card.
import { useState, type CSSProperties } from "react";
import type { FrameBlock } from "../backend";
import { safeHref } from "../design";
import { calloutData, chartData, headingText, imageData, metricItems, tableData, textLines, trendChip, type CalloutKind, type Inline } from "./frameBlocks";
import "./frameBlocks.css";
import { OutsideLink } from "./shared/OutsideLink";

export type BlockLook = "public" | "document" | "slide";

/** Classes of the editor's paper the print rules keep together on a page. */
export const METRIC_CARD = "druvo-metric-card";
export const TABLE_WRAP = "druvo-table-wrap";
export const SECTION_HEADING = "druvo-section-heading";

export interface BriefBlockProps {
  block: FrameBlock;
  /** A checked six-digit hex colour: tints append two alpha digits to it. */
  accent: string;
  look?: BlockLook;
  /** The brief's first block: its heading is the large one in the document look. */
  first?: boolean;
}

/**
 * A block's colour (the brief's accent, or a chart's own) with the tints the
 * stylesheet draws from it, as custom properties: the colour with two digits
 * of alpha appended ("--fe-tone-44" is the colour at 0x44).
 */
function tones(colour: string): CSSProperties {
  const tone: Record<string, string> = { "--fe-tone": colour };
  for (const alpha of ["08", "18", "22", "44", "bb", "cc"]) tone[`--fe-tone-${alpha}`] = `${colour}${alpha}`;
  return tone as CSSProperties;
}

const CALLOUT_ICONS: Record<CalloutKind, string> = { info: "ℹ", warning: "⚠", success: "✓", error: "✕" };

function InlineText({ parts }: { parts: Inline[] }) {
  return (
    <>
      {parts.map((p, i) =>
        p.kind === "bold" ? (
          <strong key={i}>{p.text}</strong>
        ) : p.kind === "link" ? (
          <OutsideLink key={i} href={p.href} className="fe-link">
            {p.text}
          </OutsideLink>
        ) : (
          <span key={i}>{p.text}</span>
        ),
      )}
    </>
  );
}

function MarkedText({ content, accent, slide }: { content: string; accent: string; slide: boolean }) {
  return (
    <div className={slide ? "fe-text fe-text-slide" : "fe-text"} style={tones(accent)}>
      {textLines(content).map((line, i) => {
        switch (line.kind) {
          case "heading": {
            const Tag = (["h3", "h4", "h5"] as const)[line.level - 1]!;
            return (
              <Tag key={i} className={`fe-text-h${line.level}`}>
                {line.text}
              </Tag>
            );
          }
          case "list":
            return (
              <ul key={i} className="fe-list">
                {line.items.map((item, j) => (
                  <li key={j}>
                    <span className="fe-bullet" aria-hidden="true" />
                    <span>
                      <InlineText parts={item} />
                    </span>
                  </li>
                ))}
              </ul>
            );
          case "gap":
            return <div key={i} className="fe-gap" />;
          case "paragraph":
            return (
              <p key={i}>
                <InlineText parts={line.parts} />
              </p>
            );
        }
      })}
    </div>
  );
}

function EditorImage({ block }: { block: FrameBlock }) {
  const [failed, setFailed] = useState(false);
  const { src, caption } = imageData(block.content);
  if (!src || failed) return null;
  const hide = () => setFailed(true);
  if (block.style === "cover") {
    return (
      <div className="fe-image-cover">
        <img src={src} alt={caption || "Cover"} onError={hide} />
      </div>
    );
  }
  if (block.style === "subject") {
    return (
      <div className="fe-image-subject">
        <img src={src} alt={caption || "Logo"} onError={hide} />
        {caption && <span>{caption}</span>}
      </div>
    );
  }
  return (
    <figure className="fe-figure">
      <img src={src} alt={caption ?? ""} onError={hide} />
      {caption && <figcaption>{caption}</figcaption>}
    </figure>
  );
}

/** One block drawn by its kind in the given look; an unknown kind draws nothing. */
export function BriefBlock({ block, accent, look = "public", first = false }: BriefBlockProps) {
  const { content } = block;
  const editor = look !== "public";
  const slide = look === "slide";
  // The class of a part in this look: "pf-metric" on the published page, "fe-metric" on the paper.
  const c = (part: string) => `${editor ? "fe" : "pf"}-${part}`;
  const emptyNote = (text: string) => (editor ? <div className="fe-empty">{text}</div> : null);

  switch (block.type) {
    case "heading": {
      const size = slide ? "fe-heading-slide" : first ? "fe-heading-first" : "fe-heading-later";
      return (
        <div className={editor ? `fe-heading ${size}` : "pf-heading"} style={tones(accent)}>
          <h2 className={editor ? SECTION_HEADING : undefined}>{headingText(content)}</h2>
          <div className={c("heading-bar")} />
        </div>
      );
    }
    case "text":
      return editor ? <MarkedText content={content} accent={accent} slide={slide} /> : <p className="pf-text">{content}</p>;
    case "metric": {
      const items = metricItems(content, { requireValue: editor });
      if (items.length === 0 && editor) return emptyNote("No metric data");
      const columns = !editor ? "" : items.length === 1 ? " fe-metrics-1" : items.length === 2 ? " fe-metrics-2" : " fe-metrics-n";
      // The paper's card is tinted on all sides; the published one keeps its stylesheet's grey.
      const card: CSSProperties = editor
        ? { background: `linear-gradient(180deg, var(--fe-paper), ${accent}08)`, borderColor: `${accent}22`, borderTopWidth: 3, borderTopColor: accent }
        : { borderTopWidth: 3, borderTopColor: accent };
      return (
        <div className={`${c("metrics")}${columns}`}>
          {items.map((m, i) => {
            const chip = trendChip(m.trend);
            return (
              <div key={i} className={editor ? `fe-metric ${METRIC_CARD}` : "pf-metric"} style={card}>
                <div className={c("metric-label")}>{m.label}</div>
                <div className={c("metric-value")}>{m.value}</div>
                {m.change != null && m.change !== "" && (
                  <span className={c("chip")} data-tone={chip.tone}>
                    {chip.arrow} {m.change}
                  </span>
                )}
              </div>
            );
          })}
        </div>
      );
    }
    case "chart": {
      const { rows, color } = chartData(content, accent);
      if (rows.length === 0 && editor) return emptyNote("No chart data");
      return (
        <div className={c("chart")} style={tones(color)}>
          {rows.map((r, i) => (
            <div key={i} className={c("chart-row")}>
              <div className={c("chart-head")}>
                <span>{r.label}</span>
                <span className={c("chart-value")}>{r.value}</span>
              </div>
              <div className={c("chart-track")}>
                <div className={c("chart-bar")} style={{ width: `${r.widthPercent}%` }} />
              </div>
            </div>
          ))}
        </div>
      );
    }
    case "table": {
      const { headers, rows } = tableData(content);
      if (headers.length === 0 && editor) return emptyNote("No table data");
      return (
        <div className={editor ? `fe-table-wrap ${TABLE_WRAP}` : "pf-table-box"} style={editor ? tones(accent) : undefined}>
          <table className={c("table")}>
            <thead>
              <tr>
                {headers.map((h, i) => (
                  <th key={i}>{h}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((row, i) => (
                <tr key={i} className={i % 2 === 1 ? c("row-shaded") : undefined}>
                  {/* The paper lays every row out under the headers; the published page shows a row's cells as they are. */}
                  {(editor ? headers.map((_, j) => row[j] ?? "") : row).map((cell, j) => (
                    <td key={j}>{cell}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      );
    }
    case "callout": {
      if (!editor) return <div className="pf-callout">{content}</div>;
      const callout = calloutData(content);
      return (
        <div className="fe-callout" data-kind={callout.kind}>
          <span className="fe-callout-icon" aria-hidden="true">
            {CALLOUT_ICONS[callout.kind]}
          </span>
          <div>
            {callout.title && <div className="fe-callout-title">{callout.title}</div>}
            <div className="fe-callout-body">{callout.body}</div>
          </div>
        </div>
      );
    }
    case "quote":
      return (
        <blockquote className={c("quote")} style={editor ? tones(accent) : undefined}>
          {content}
        </blockquote>
      );
    case "divider":
      if (!editor) return <hr className="pf-divider" />;
      return (
        <div className="fe-divider" role="separator" style={tones(accent)}>
          <span />
          <i />
          <span />
        </div>
      );
    case "image": {
      if (editor) return <EditorImage block={block} />;
      const src = safeHref(content);
      return src ? <img className="pf-image" src={src} alt="" /> : null;
    }
    default:
      return null;
  }
}

/** A block of a published brief, read-only. */
export function PublicFrameBlock({ block, accent }: { block: FrameBlock; accent: string }) {
  return <BriefBlock block={block} accent={accent} />;
}
