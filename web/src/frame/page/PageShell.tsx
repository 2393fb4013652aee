import type { ReactNode } from "react";
import { palette } from "../design/palette";
import { useThemeTokens } from "../design/theme";

export interface PageShellProps {
  dark: boolean;
  children?: ReactNode;
  padding?: string;
}

/** The themed frame around a loaded page: background, font, margins, vertical scrolling. */
export function PageShell({ dark, children, padding = "20px 24px 32px" }: PageShellProps) {
  const t = useThemeTokens(dark);
  return (
    <div
      data-druvo-shell="1"
      style={{
        flex: 1,
        minHeight: "100%",
        overflowY: "auto",
        background: t.bg,
        color: t.fg,
        fontFamily: palette.sans,
        padding,
        boxSizing: "border-box",
      }}
    >
      {children}
    </div>
  );
}
