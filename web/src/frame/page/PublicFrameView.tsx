import type { CSSProperties } from "react";
import { api, useQuery } from "../backend";
import { LoadingMark, safeHref } from "../design";
import { PublicFrameBlock } from "./BriefBlock";
import { PRODUCT_SITE, frameAccent } from "./frameBlocks";
import "./publicFrame.css";
import { OutsideLink } from "./shared/OutsideLink";

/** The read-only page of a published brief, open to anyone with its share link. */
export function PublicFrameView({ token }: { token: string }) {
  const frame = useQuery(api.frames.getByShareToken, { shareToken: token });

  if (frame === undefined) {
    return (
      <div className="pf-center">
        <LoadingMark size={96} label="Loading frame…" />
      </div>
    );
  }
  if (frame === null) {
    return (
      <div className="pf-center pf-not-found" data-testid="public-frame-not-found">
        <div className="pf-lock">🔒</div>
        <h1>Frame not found</h1>
        <p>This frame may have been unpublished or the link is invalid.</p>
        <a href="/">← Back to Druvo</a>
      </div>
    );
  }
  const accent = frameAccent(frame.accentColor);
  const logo = safeHref(frame.logoUrl);
  return (
    <div className="pf-page" data-testid="public-frame">
      <div className="pf-column">
        <header className="pf-header">
          <div className="pf-brand">
            <img src="/logo-small.svg" alt="Druvo" className="pf-brand-mark" />
            <span>Druvo</span>
          </div>
          {logo && <img src={logo} alt="Logo" className="pf-logo" />}
          <h1 className="pf-title">{frame.title}</h1>
          {frame.description && <p className="pf-description">{frame.description}</p>}
          <div className="pf-accent-bar" style={{ "--pf-accent": accent } as CSSProperties} />
        </header>
        <main className="pf-blocks">
          {(frame.blocks ?? []).map((block, i) => (
            <PublicFrameBlock key={block.id ?? i} block={block} accent={accent} />
          ))}
        </main>
        <footer className="pf-footer">
          <div className="pf-made-with">
            <img src="/logo-small.svg" alt="" className="pf-made-with-mark" />
            <span>
              Made with <OutsideLink href={PRODUCT_SITE}>Druvo</OutsideLink>
            </span>
          </div>
          {frame.updatedAt !== undefined && <span>{new Date(frame.updatedAt).toLocaleDateString()}</span>}
        </footer>
      </div>
    </div>
  );
}
