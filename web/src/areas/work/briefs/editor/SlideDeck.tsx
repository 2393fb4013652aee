import { useState } from "react";
import type { Frame } from "../../../../frame/backend";
import { safeHref } from "../../../../frame/design";
import { BriefBlock, calloutData } from "../../../../frame/page";
import { FrameBlockView, type BlockActions } from "./FrameBlockView";
import { slideBody, slideFooterTitle, slideLayout, slideNumber, sliceSlides, type Slide } from "./slides";

export interface SlideDeckProps {
  frame: Frame;
  blocks: Frame["blocks"] & object;
  accent: string;
  editing: boolean;
  selectedId: string | null;
  formId: string | null;
  actions: BlockActions;
}

function SlideLogo({ src }: { src: string }) {
  const [failed, setFailed] = useState(false);
  if (failed) return null;
  return <img className="fe-slide-logo" src={src} alt="Logo" onError={() => setFailed(true)} />;
}

/** A presentation as 16:9 slides, one under the other. */
export function SlideDeck({ frame, blocks, accent, editing, selectedId, formId, actions }: SlideDeckProps) {
  const slides = sliceSlides(blocks);
  const logo = safeHref(frame.logoUrl);
  // Each block's position in the whole brief, for moving and the first heading.
  const position = new Map(blocks.map((b, i) => [b.id, i]));
  return (
    <div className="fe-slides">
      {slides.map((slide, i) => {
        const layout = slideLayout(slide, i, slides.length, editing);
        const closing = layout === "closing";
        return (
          <section key={slide.blocks[0]?.id ?? i} className={`fe-slide fe-slide-${layout}`} data-testid="slide" data-layout={layout}>
            {!closing && <div className="fe-slide-bar" />}
            <div className="fe-slide-circle" />
            {i === 0 && (
              <>
                {logo && <SlideLogo src={logo} />}
                <span className="fe-slide-badge">{frame.published ? "Final" : "Draft"}</span>
              </>
            )}
            <div className="fe-slide-content">
              <SlideContent
                slide={slide}
                layout={layout}
                accent={accent}
                editing={editing}
                count={blocks.length}
                position={position}
                selectedId={selectedId}
                formId={formId}
                actions={actions}
              />
            </div>
            <div className="fe-slide-title">{slideFooterTitle(frame.title)}</div>
            <div className="fe-slide-number">{slideNumber(i, slides.length)}</div>
          </section>
        );
      })}
    </div>
  );
}

interface SlideContentProps {
  slide: Slide;
  layout: ReturnType<typeof slideLayout>;
  accent: string;
  editing: boolean;
  count: number;
  position: Map<string, number>;
  selectedId: string | null;
  formId: string | null;
  actions: BlockActions;
}

function SlideContent({ slide, layout, accent, editing, count, position, selectedId, formId, actions }: SlideContentProps) {
  const only = slideBody(slide)[0];
  if (layout === "closing" && only) {
    if (only.type === "quote") return <blockquote className="fe-closing-quote">“{only.content}”</blockquote>;
    const c = calloutData(only.content);
    return <div className="fe-closing-callout">{c.body || c.title || only.content}</div>;
  }
  if (layout === "quote" && only) {
    return (
      <blockquote className="fe-spotlight-quote">
        <span className="fe-quote-mark">“</span>
        {only.content}
        <span className="fe-quote-mark">”</span>
      </blockquote>
    );
  }
  if (layout === "metric" && only) {
    return (
      <div className="fe-spotlight-metric">
        {slide.blocks
          .filter((b) => b.type === "heading")
          .map((b) => (
            <div key={b.id} className="fe-spotlight-heading">
              <BriefBlock block={b} first={position.get(b.id) === 0} accent={accent} look="slide" />
            </div>
          ))}
        <BriefBlock block={only} first={position.get(only.id) === 0} accent={accent} look="slide" />
      </div>
    );
  }
  return (
    <>
      {slide.blocks.map((b) => (
        <FrameBlockView
          key={b.id}
          block={b}
          index={position.get(b.id) ?? 0}
          count={count}
          accent={accent}
          presentation
          editing={editing}
          selected={selectedId === b.id}
          formOpen={formId === b.id}
          actions={actions}
        />
      ))}
    </>
  );
}
