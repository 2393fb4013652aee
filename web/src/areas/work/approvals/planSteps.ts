// A plan's numbered steps, and the note that says which of them were kept.

export interface PlanStep {
  step: number;
  title: string;
  description: string;
}

// From the first character: a number, a full stop, blanks, then the title,
// optionally wrapped in up to two asterisks on each side.
const STEP_LINE = /^(\d+)\.\s+\*{0,2}(.+?)\*{0,2}\s*$/;

export function parsePlanSteps(content: string): PlanStep[] {
  const steps: PlanStep[] = [];
  let open: PlanStep | undefined;
  for (const line of content.split("\n")) {
    const m = STEP_LINE.exec(line);
    if (m) {
      open = { step: Number.parseInt(m[1]!, 10), title: m[2]!.trim(), description: "" };
      steps.push(open);
      continue;
    }
    const text = line.trim();
    if (!open || text === "" || text.startsWith("#")) continue;
    open.description = open.description === "" ? text : `${open.description}\n${text}`;
  }
  return steps;
}

/** "Approved steps: 1, 3", "Skipped steps: 2" and the quoted note, each line only when it has something to say. */
export function composeStepNote(steps: readonly PlanStep[], selected: ReadonlySet<number>, note: string): string {
  const approved = steps.filter((s) => selected.has(s.step)).map((s) => s.step);
  const skipped = steps.filter((s) => !selected.has(s.step)).map((s) => s.step);
  const lines: string[] = [];
  if (approved.length > 0) lines.push(`Approved steps: ${approved.join(", ")}`);
  if (skipped.length > 0) lines.push(`Skipped steps: ${skipped.join(", ")}`);
  if (note.trim() !== "") lines.push(`User notes: "${note.trim()}"`);
  return lines.join("\n");
}
