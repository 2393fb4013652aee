import { useState, type Dispatch, type SetStateAction } from "react";
import { toast } from "sonner";
import { api, type Project } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../frame/design";
import { callMessage } from "../../frame/backend/callMessage";
import { RunModePicker } from "../run/RunModePicker";
import type { RunMode } from "../run/runModes";
import { ProjectTicks, useInputStyle } from "./controls";
import { Modal } from "./Modal";
import { breakdownArgs, type AgenticFields } from "./model";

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
  const t = useThemeTokens();
  const input = useInputStyle();
  const launch = useMutation(api.tasks.breakdownAndExecute);
  const [sending, setSending] = useState(false);
  if (!open) return null;
  const set = (patch: Partial<AgenticFields>) => onFields((f) => ({ ...f, ...patch }));
  const ready = fields.prompt.trim() !== "" && !sending;

  const submit = async () => {
    const args = breakdownArgs(fields);
    if (!args || sending) return;
    setSending(true);
    try {
      await launch(args);
      onLaunched();
      toast.success("Agentic mode launched! Breaking down into tasks...");
    } catch (e) {
      toast.error(callMessage(e));
    } finally {
      setSending(false);
    }
  };

  return (
    <Modal label="Agentic Mode" maxWidth="36rem" onClose={onClose}>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          void submit();
        }}
      >
        <h2 style={{ margin: 0, fontSize: 18 }}>Agentic Mode</h2>
        <p style={{ margin: "4px 0 10px", fontSize: 12.5, color: t.fgSoft }}>Describe a project — agents will break it down, plan, and execute in parallel</p>
        <label className="druvo-field-label" htmlFor="agentic-prompt">
          Project Description *
        </label>
        <textarea
          id="agentic-prompt"
          rows={4}
          autoFocus
          placeholder="Build a marketing site with hero section, pricing page, blog, and contact form..."
          value={fields.prompt}
          onChange={(e) => set({ prompt: e.target.value })}
          style={{ ...input, resize: "vertical" }}
        />
        <span className="druvo-field-label">
          {"Projects / Codebases "}
          {fields.projects.length > 0 && <span style={{ fontWeight: 400, color: t.fgMuted }}>{`(${fields.projects.length} selected)`}</span>}
        </span>
        <ProjectTicks
          projects={projects}
          ticked={fields.projects}
          onChange={(ticked) => set({ projects: ticked })}
          empty="No projects configured. Add projects in the Projects page."
          maxHeight="8rem"
          row={(p) => (
            <>
              <span style={{ flex: 1 }}>{p.name ?? p.slug ?? p._id}</span>
              {p.projectType && <span style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgMuted }}>{p.projectType}</span>}
            </>
          )}
        />
        <span className="druvo-field-label">Execution Settings</span>
        <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 6 }}>
          {ticks.map(({ key, label, hint }) => (
            <label key={key} style={{ display: "flex", gap: 8, alignItems: "flex-start", fontSize: 13, cursor: "pointer" }}>
              <input type="checkbox" checked={fields[key]} onChange={(e) => set({ [key]: e.target.checked })} style={{ marginTop: 2 }} />
              <span>
                <span style={{ fontWeight: 600 }}>{label}</span>
                <span className="druvo-hint" style={{ display: "block" }}>
                  {hint}
                </span>
              </span>
            </label>
          ))}
        </div>
        <span className="druvo-field-label">Run mode</span>
        <RunModePicker value={fields.runMode} onChange={(runMode) => set({ runMode: runMode as RunMode })} />
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8, marginTop: 18 }}>
          <button type="button" onClick={onClose} style={{ ...input, width: "auto", cursor: "pointer", background: "transparent" }}>
            Cancel
          </button>
          <button type="submit" disabled={!ready} style={{ ...input, width: "auto", cursor: "pointer", background: palette.violet, color: palette.cream, border: "none", fontWeight: 600, opacity: ready ? 1 : 0.5 }}>
            {sending ? "Launching..." : "Agentic Mode"}
          </button>
        </div>
      </form>
    </Modal>
  );
}
