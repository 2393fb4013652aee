// The nine block renderers of the brief editor (document and slide variants).
import { useState } from "react";
import type { FrameBlock } from "../../../../frame/backend/api";
import { palette } from "../../../../frame/design";
import {
  calloutData,
  chartData,
  headingText,
  imageData,
  metricItems,
  tableData,
  textLines,
  trendChip,
  type CalloutKind,
  type Inline,
} from "../../../../frame/page/frameBlocks";
import { METRIC_CARD, SECTION_HEADING, TABLE_WRAP } from "./printStyles";

export interface BlockBodyProps {
  block: FrameBlock;
  /** Position in the brief: the first block's heading is the large one. */
  index: number;
  /** A checked six-digit colour; tints append two alpha digits. */
  accent: string;
  presentation: boolean;
}

const tone = {
  up: { fg: palette.emerald, bg: `${palette.emerald}1f` },
  down: { fg: palette.coral, bg: `${palette.coral}1f` },
  flat: { fg: palette.inkSoft, bg: palette.inkLine },
} as const;

const calloutKinds: Record<CalloutKind, { icon: string; color: string }> = {
  info: { icon: "ℹ", color: palette.blue },
  warning: { icon: "⚠", color: palette.amber },
  success: { icon: "✓", color: palette.emerald },
  error: { icon: "✕", color: palette.coral },
};

function InlineText({ parts, accent }: { parts: Inline[]; accent: string }) {
  return (
    <>
      {parts.map((p, i) =>
        p.kind === "bold" ? (
          <strong key={i}>{p.text}</strong>
        ) : p.kind === "link" ? (
          <a key={i} href={p.href} target="_blank" rel="noopener noreferrer" style={{ textDecorationColor: accent }} className="fe-link">
            {p.text}
          </a>
        ) : (
          <span key={i}>{p.text}</span>
        ),
      )}
    </>
  );
}

function TextBody({ content, accent, presentation }: { content: string; accent: string; presentation: boolean }) {
  return (
    <div className={presentation ? "fe-text fe-text-slide" : "fe-text"}>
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
                    <span className="fe-bullet" style={{ background: accent }} aria-hidden="true" />
                    <span>
                      <InlineText parts={item} accent={accent} />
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
                <InlineText parts={line.parts} accent={accent} />
              </p>
            );
        }
      })}
    </div>
  );
}

function ImageBody({ block }: { block: FrameBlock }) {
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

/** One block drawn by its type; an unknown type draws nothing. */
export function BlockBody({ block, index, accent, presentation }: BlockBodyProps) {
  const { content } = block;
  switch (block.type) {
    case "heading": {
      const size = presentation ? "fe-heading-slide" : index === 0 ? "fe-heading-first" : "fe-heading-later";
      return (
        <div className={`fe-heading ${size}`}>
          <h2 className={SECTION_HEADING}>{headingText(content)}</h2>
          <div className="fe-heading-bar" style={{ width: presentation ? 96 : 64, background: `linear-gradient(90deg, ${accent}, ${accent}44)` }} />
        </div>
      );
    }
    case "text":
      return <TextBody content={content} accent={accent} presentation={presentation} />;
    case "metric": {
      const items = metricItems(content, { requireValue: true });
      if (items.length === 0) return <div className="fe-empty">No metric data</div>;
      const columns = items.length === 1 ? "fe-metrics-1" : items.length === 2 ? "fe-metrics-2" : "fe-metrics-n";
      return (
        <div className={`fe-metrics ${columns}`}>
          {items.map((m, i) => {
            const chip = trendChip(m.trend);
            return (
              <div
                key={i}
                className={`fe-metric ${METRIC_CARD}`}
                style={{ background: `linear-gradient(180deg, white, ${accent}08)`, borderColor: `${accent}22`, borderTopWidth: 3, borderTopColor: accent }}
              >
                <div className="fe-metric-label">{m.label}</div>
                <div className="fe-metric-value">{m.value}</div>
                {m.change != null && m.change !== "" && (
                  <span className="fe-chip" data-tone={chip.tone} style={{ color: tone[chip.tone].fg, background: tone[chip.tone].bg }}>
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
      if (rows.length === 0) return <div className="fe-empty">No chart data</div>;
      return (
        <div className="fe-chart">
          {rows.map((r, i) => (
            <div key={i} className="fe-chart-row">
              <div className="fe-chart-head">
                <span>{r.label}</span>
                <span className="fe-chart-value">{r.value}</span>
              </div>
              <div className="fe-chart-track">
                <div className="fe-chart-bar" style={{ width: `${r.widthPercent}%`, background: `linear-gradient(90deg, ${color}bb, ${color})` }} />
              </div>
            </div>
          ))}
        </div>
      );
    }
    case "table": {
      const { headers, rows } = tableData(content);
      if (headers.length === 0) return <div className="fe-empty">No table data</div>;
      return (
        <div className={`fe-table-wrap ${TABLE_WRAP}`}>
          <table className="fe-table">
            <thead>
              <tr style={{ background: `${accent}18` }}>
                {headers.map((h, i) => (
                  <th key={i} style={{ borderBottom: `2px solid ${accent}44` }}>
                    {h}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((row, i) => (
                <tr key={i} className={i % 2 === 1 ? "fe-row-shaded" : undefined}>
                  {headers.map((_, j) => (
                    <td key={j}>{row[j] ?? ""}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      );
    }
    case "callout": {
      const c = calloutData(content);
      const kind = calloutKinds[c.kind];
      return (
        <div className="fe-callout" data-kind={c.kind} style={{ background: `${kind.color}14`, borderColor: `${kind.color}55` }}>
          <span className="fe-callout-icon" style={{ background: kind.color }} aria-hidden="true">
            {kind.icon}
          </span>
          <div>
            {c.title && <div className="fe-callout-title">{c.title}</div>}
            <div className="fe-callout-body">{c.body}</div>
          </div>
        </div>
      );
    }
    case "quote":
      return (
        <blockquote className="fe-quote" style={{ borderLeftColor: accent, background: `${accent}08` }}>
          {content}
        </blockquote>
      );
    case "divider":
      return (
        <div className="fe-divider" role="separator">
          <span style={{ background: `linear-gradient(270deg, ${accent}44, transparent)` }} />
          <i style={{ background: accent }} />
          <span style={{ background: `linear-gradient(90deg, ${accent}44, transparent)` }} />
        </div>
      );
    case "image":
      return <ImageBody block={block} />;
    default:
      return null;
  }
}
