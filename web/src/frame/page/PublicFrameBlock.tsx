import type { FrameBlock } from "../backend/api";
import { safeHref } from "../design/links";
import { chartData, headingText, metricItems, tableData, trendChip } from "./frameBlocks";
import "./publicFrame.css";

export interface PublicFrameBlockProps {
  block: FrameBlock;
  /** A checked six-digit hex colour: tints append two alpha digits to it. */
  accent: string;
}

const toneColor = { up: "#15803d", down: "#b91c1c", flat: "#6b7280" } as const;
const toneGround = { up: "#dcfce7", down: "#fee2e2", flat: "#f3f4f6" } as const;

/** One block of a published brief, drawn read-only; inside a ".pf-compact" container in smaller type. */
export function PublicFrameBlock({ block, accent }: PublicFrameBlockProps) {
  const { type, content } = block;
  switch (type) {
    case "heading":
      return (
        <h2 className="pf-heading" style={{ borderBottom: `2px solid ${accent}22` }}>
          {headingText(content)}
        </h2>
      );
    case "text":
      return <p className="pf-text">{content}</p>;
    case "metric":
      return (
        <div className="pf-metrics">
          {metricItems(content).map((m, i) => {
            const chip = trendChip(m.trend);
            return (
              <div key={i} className="pf-metric" style={{ borderTop: `3px solid ${accent}` }}>
                <div className="pf-metric-label">{m.label}</div>
                <div className="pf-metric-value">{m.value}</div>
                {m.change != null && m.change !== "" && (
                  <span className="pf-chip" style={{ color: toneColor[chip.tone], background: toneGround[chip.tone] }}>
                    {chip.arrow} {m.change}
                  </span>
                )}
              </div>
            );
          })}
        </div>
      );
    case "chart": {
      const { rows, color } = chartData(content, accent);
      return (
        <div className="pf-chart">
          {rows.map((r, i) => (
            <div key={i} className="pf-chart-row">
              <div className="pf-chart-head">
                <span>{r.label}</span>
                <span>{r.value}</span>
              </div>
              <div className="pf-chart-track">
                <div
                  className="pf-chart-bar"
                  style={{ width: `${r.widthPercent}%`, background: `linear-gradient(90deg, ${color}cc, ${color})` }}
                />
              </div>
            </div>
          ))}
        </div>
      );
    }
    case "table": {
      const { headers, rows } = tableData(content);
      return (
        <div className="pf-table-box">
          <table className="pf-table">
            <thead>
              <tr>
                {headers.map((h, i) => (
                  <th key={i}>{h}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows.map((row, i) => (
                <tr key={i} className={i % 2 === 1 ? "pf-row-shaded" : undefined}>
                  {row.map((cell, j) => (
                    <td key={j}>{cell}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      );
    }
    case "callout":
      return <div className="pf-callout">{content}</div>;
    case "quote":
      return <blockquote className="pf-quote">{content}</blockquote>;
    case "divider":
      return <hr className="pf-divider" />;
    case "image": {
      const src = safeHref(content);
      return src ? <img className="pf-image" src={src} alt="" /> : null;
    }
    default:
      return null;
  }
}
