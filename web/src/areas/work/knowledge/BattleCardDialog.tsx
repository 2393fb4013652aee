import type { ReactNode } from "react";
import type { Competitor } from "../../../frame/backend";
import { Button, Dialog, relativeAge } from "../../../frame/design";
import { parseBattleCard, type CardBlock, type Span } from "./battleCard";

function spans(list: Span[]): ReactNode[] {
  return list.map((s, i) => {
    switch (s.kind) {
      case "bold":
        return <strong key={i}>{s.text}</strong>;
      case "italic":
        return <em key={i}>{s.text}</em>;
      case "code":
        return <code key={i}>{s.text}</code>;
      case "text":
        return s.text;
    }
  });
}

function block(b: CardBlock, key: number): ReactNode {
  switch (b.kind) {
    case "heading": {
      const H = b.level === 1 ? "h2" : b.level === 2 ? "h3" : "h4";
      return (
        <H key={key} className={`bc-h${b.level}`}>
          {spans(b.spans)}
        </H>
      );
    }
    case "rule":
      return <hr key={key} />;
    case "list":
      return (
        <ul key={key}>
          {b.items.map((item, i) => (
            <li key={i}>{spans(item)}</li>
          ))}
        </ul>
      );
    case "table":
      return (
        <table key={key}>
          <thead>
            <tr>
              {b.header.map((c, i) => (
                <th key={i}>{spans(c)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {b.rows.map((row, r) => (
              <tr key={r}>
                {row.map((c, i) => (
                  <td key={i}>{spans(c)}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      );
    case "paragraph":
      return <p key={key}>{spans(b.spans)}</p>;
  }
}

/** A battle card's text as elements, line by line; the text is never read as HTML. */
export function renderBattleCard(text: string): ReactNode[] {
  return parseBattleCard(text).map(block);
}

/** The battle card in a dialog that draws its own head and Close button. */
export function BattleCardDialog({ competitor, onClose }: { competitor: Competitor; onClose: () => void }) {
  const title = `${competitor.name} — Battle Card`;
  return (
    <Dialog title={title} onClose={onClose} bare width={802} className="kn-dialog" backdropClassName="kn-backdrop" testId="battle-card-dialog">
      <header className="kn-dialog-head">
        <div>
          <h2>{title}</h2>
          {typeof competitor.battleCardUpdatedAt === "number" && (
            <p className="kn-muted">Generated {relativeAge(competitor.battleCardUpdatedAt, { addSuffix: true })}</p>
          )}
        </div>
      </header>
      <div className="kn-battle-card" data-testid="battle-card">
        {renderBattleCard(competitor.battleCard ?? "")}
      </div>
      <footer className="kn-actions">
        <Button className="kn-button" onClick={onClose}>
          Close
        </Button>
      </footer>
    </Dialog>
  );
}
