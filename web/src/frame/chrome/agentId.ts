// Agent ids for newly hired agents: a slug of the name, made unique.

/** Lower-case, trimmed, runs of other characters as "-", at most 40 characters; "agent" when empty. */
export function agentIdSlug(name: string): string {
  const slug = name
    .toLowerCase()
    .trim()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, 40);
  return slug === "" ? "agent" : slug;
}

/** The id itself when free, else the first free "<id>-2", "<id>-3", … */
export function uniqueAgentId(id: string, taken: ReadonlySet<string>): string {
  if (!taken.has(id)) return id;
  for (let n = 2; ; n++) {
    const candidate = `${id}-${n}`;
    if (!taken.has(candidate)) return candidate;
  }
}

/** The name a template's hire gets: numbered like its id when the template's id was taken. */
export function hiredTemplateName(templateName: string, templateId: string, newId: string): string {
  if (newId === templateId) return templateName;
  return `${templateName} ${newId.slice(newId.lastIndexOf("-") + 1)}`;
}
