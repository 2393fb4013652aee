import type { Dispatch, SetStateAction } from "react";
import { api, type Project, useMutation, useCall } from "../../../frame/backend";
import { Button, Dialog, TextArea, Checkbox } from "../../../frame/design";
import { RunModePicker } from "../run/RunModePicker";
import type { RunMode } from "../run/runModes";
import { ProjectTicks } from "./controls";
import { breakdownArgs, type AgenticFields } from "./model";
import "./dialogs.css";

export interface AgenticModeDialogProps {
  open: boolean;
  fields: AgenticFields;
  onFields: Dispatch<SetStateAction<AgenticFields>>;
  onClose: () => void;
  /** After a successful launch: the board resets the fields and closes the dialog. */
  onLaunched: () => void;
  projects: Project[] | undefined;
}

const ticks: ReadonlyArray<{ key: "superpowers" | "gstack" | "interactive"; label: string; hint: string }> = [
  { key: "superpowers", label: "Superpowers", hint: "TDD, debugging, planning" },
  { key: "gstack", label: "Gstack", hint: "28-skill dev lifecycle" },
  { key: "interactive", label: "Interactive", hint: "Agents ask questions live" },
];

/** "Agentic Mode": a free project description that the back end breaks down into tasks and runs. */
export function AgenticModeDialog({ open, fields, onFields, onClose, onLaunched, projects }: AgenticModeDialogProps) {
  const launch = useMutation(api.tasks.breakdownAndExecute);
  const { run, busy: sending } = useCall();
  if (!open) return null;
  const set = (patch: Partial<AgenticFields>) => onFields((f) => ({ ...f, ...patch }));
  const ready = fields.prompt.trim() !== "" && !sending;

  const submit = async () => {
    const args = breakdownArgs(fields);
    if (!args || sending) return;
    const launched = await run(() => launch(args), { fallback: "Something went wrong", success: "Agentic mode launched! Breaking down into tasks..." });
    if (launched.ok) onLaunched();
  };

  return (
    <Dialog title="Agentic Mode" onClose={onClose} keepOnOutsidePress width={576} className="tc-dialog">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          void submit();
        }}
      >
        <p className="tc-lead">Describe a project — agents will break it down, plan, and execute in parallel</p>
        <TextArea
          label="Project Description *"
          id="agentic-prompt"
          fieldClassName="tc-field"
          className="tc-input"
          rows={4}
          data-autofocus
          placeholder="Build a marketing site with hero section, pricing page, blog, and contact form..."
          value={fields.prompt}
          onChange={(e) => set({ prompt: e.target.value })}
        />
        <span className="tc-label">
          {"Projects / Codebases "}
          {fields.projects.length > 0 && <span className="tc-muted">{`(${fields.projects.length} selected)`}</span>}
        </span>
        <ProjectTicks
          projects={projects}
          ticked={fields.projects}
          onChange={(ticked) => set({ projects: ticked })}
          empty="No projects configured. Add projects in the Projects page."
          maxHeight="8rem"
          row={(p) => (
            <>
              <span className="tc-grow">{p.name ?? p.slug ?? p._id}</span>
              {p.projectType && <span className="tc-type">{p.projectType}</span>}
            </>
          )}
        />
        <span className="tc-label">Execution Settings</span>
        <div className="tc-checks">
          {ticks.map(({ key, label, hint }) => (
            <Checkbox
              key={key}
              className="tc-check"
              checked={fields[key]}
              onChange={(checked) => set({ [key]: checked })}
              label={
                <>
                  <span>
                    <span className="tc-check-name">{label}</span>
                    <span className="tc-hint tc-block">{hint}</span>
                  </span>
                </>
              }
            />
          ))}
        </div>
        <span className="tc-label">Run mode</span>
        <RunModePicker value={fields.runMode} onChange={(runMode) => set({ runMode: runMode as RunMode })} />
        <div className="tc-actions">
          <Button onClick={onClose} className="tc-cancel">
            Cancel
          </Button>
          <Button type="submit" disabled={!ready} data-tone="agentic" className="tc-submit">
            {sending ? "Launching..." : "Agentic Mode"}
          </Button>
        </div>
      </form>
    </Dialog>
  );
}
