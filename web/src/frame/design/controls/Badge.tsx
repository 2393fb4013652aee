import type { CSSProperties, HTMLAttributes, ReactNode } from "react";
import "./badge.css";

export interface BadgeProps extends Omit<HTMLAttributes<HTMLSpanElement>, "children"> {
  children: ReactNode;
  /** A CSS colour for the rim and a dot before the text: `accentVar("blue")`, `themeVar("fgMuted")`, or a `safeColor` from data. */
  tone?: string;
}

/** A small mono label on a soft ground: a branch, a state, a tag; long texts end in an ellipsis. */
export function Badge({ children, tone, className, style, ...rest }: BadgeProps) {
  const toned = tone ? ({ ...style, "--badge-tone": tone } as CSSProperties) : style;
  return (
    <span {...rest} className={className ? `druvo-badge ${className}` : "druvo-badge"} data-toned={tone ? true : undefined} style={toned}>
      {tone ? <span className="druvo-badge-dot" aria-hidden="true" /> : null}
      {children}
    </span>
  );
}
