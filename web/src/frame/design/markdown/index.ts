// Agent output as Markdown. The renderer loads on first use; this door stays
// apart from the kit's index so the start-up code does not reach it.
export { MarkdownOutput, type MarkdownOutputProps } from "./MarkdownOutput";
