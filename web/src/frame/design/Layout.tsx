// The kit's layout parts; their look is layout.css. Each passes every other
// prop to its element, so a page adds its own class, label or test id.
import type { HTMLAttributes, ReactNode } from "react";
import "./layout.css";

/** The spacing steps: 4, 8, 12, 16 and 24 px. */
export type Space = "xs" | "s" | "m" | "l" | "xl";

const join = (kit: string, own?: string) => (own ? `${kit} ${own}` : kit);

export interface StackProps extends HTMLAttributes<HTMLDivElement> {
  gap?: Space;
}

/** Its children one under another. */
export function Stack({ gap, className, ...rest }: StackProps) {
  return <div {...rest} className={join("druvo-stack", className)} data-gap={gap} />;
}

export interface RowProps extends HTMLAttributes<HTMLDivElement> {
  gap?: Space;
  /** Across the row: centred unless told. */
  align?: "start" | "baseline" | "stretch";
  /** Along it: "between" pushes the first and last to the ends. */
  justify?: "between" | "end";
  wrap?: boolean;
}

/** Its children side by side. */
export function Row({ gap, align, justify, wrap, className, ...rest }: RowProps) {
  return <div {...rest} className={join("druvo-row", className)} data-gap={gap} data-align={align} data-justify={justify} data-wrap={wrap || undefined} />;
}

export interface GridProps extends HTMLAttributes<HTMLDivElement> {
  gap?: Space;
  /** The narrowest a column gets: s 160px, 240px unless told, l 320px. */
  min?: "s" | "l";
}

/** Its children in as many equal columns as fit. */
export function Grid({ gap, min, className, ...rest }: GridProps) {
  return <div {...rest} className={join("druvo-grid", className)} data-gap={gap} data-min={min} />;
}

export interface ListProps extends HTMLAttributes<HTMLUListElement> {
  gap?: Space;
  /** "row": the items side by side, wrapping. */
  direction?: "row";
  ordered?: boolean;
}

/** A list without markers or indent; its items are the caller's `<li>`s. */
export function List({ gap, direction, ordered, className, ...rest }: ListProps) {
  const props = { ...rest, className: join("druvo-list", className), "data-gap": gap, "data-direction": direction };
  return ordered ? <ol {...(props as HTMLAttributes<HTMLOListElement>)} /> : <ul {...props} />;
}

export interface SectionProps extends Omit<HTMLAttributes<HTMLElement>, "title"> {
  title: ReactNode;
  /** The controls at the end of the header row. */
  actions?: ReactNode;
  children?: ReactNode;
}

/** A titled part of a page: a header row (its heading and actions), then the content. */
export function Section({ title, actions, children, className, ...rest }: SectionProps) {
  return (
    <section {...rest} className={join("druvo-section", className)}>
      <header className="druvo-section-head">
        <h2 className="druvo-section-title">{title}</h2>
        {actions}
      </header>
      {children}
    </section>
  );
}
