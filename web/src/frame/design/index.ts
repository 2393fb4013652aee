export { palette, hardShadow, type Palette } from "./palette";
export { themeTokens, useThemeTokens, documentIsDark, type ThemeTokens } from "./theme";
export * from "./atoms";
export { Sparkline, type SparklineProps } from "./Sparkline";
export { sparklinePaths } from "./sparklinePath";
export { PatternAvatar, type PatternAvatarProps } from "./PatternAvatar";
export { patternFor, patternHash } from "./patternAvatarModel";
export { MarkdownOutput, type MarkdownOutputProps } from "./markdown/MarkdownOutput";
export { CodeBlock, type CodeBlockProps } from "./markdown/CodeBlock";
