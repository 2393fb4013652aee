/** The class list of a rendered text's box, the same while the renderer loads and after. */
export function markdownClasses(className?: string): string {
  return ["markdown-output prose prose-sm dark:prose-invert max-w-none", className].filter(Boolean).join(" ");
}
