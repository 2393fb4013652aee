import type { ReactNode } from "react";
import { palette } from "../design/palette";
import { themeVar } from "../design/theme";

export interface PageShellProps {
  children?: ReactNode;
  padding?: string;
}

/** The themed frame around a loaded page: background, font, margins, vertical scrolling. */
export function PageShell({ children, padding = "20px 24px 32px" }: PageShellProps) {
  return (
    <div
      data-druvo-shell="1"
      style={{
        flex: 1,
        minHeight: "100%",
        overflowY: "auto",
        background: themeVar("bg"),
        color: themeVar("fg"),
        fontFamily: palette.sans,
        padding,
        boxSizing: "border-box",
      }}
    >
      {children}
    </div>
  );
}
