import { OutsideLink } from "../../../frame/page";
import { sourceHref, sourceLabel, type ChatSource } from "./model";

/**
 * One source of an answer: its title and where it came from. A usable link
 * opens outside the page (the desktop's web view opens no windows of its own);
 * any other address leaves the chip as plain text.
 */
export function SourceChip({ source }: { source: ChatSource }) {
  const href = sourceHref(source);
  const body = (
    <>
      <span className="chat-chip-title">{source.title}</span>
      <span className="chat-chip-label">{sourceLabel(source)}</span>
    </>
  );
  if (!href)
    return (
      <span className="chat-chip" data-testid="source-chip">
        {body}
      </span>
    );
  return (
    <OutsideLink className="chat-chip chat-chip-link" data-testid="source-chip" href={href} failure="Could not open the link">
      {body}
    </OutsideLink>
  );
}
