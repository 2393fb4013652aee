import { useEffect, useState, type Dispatch, type SetStateAction } from "react";
import { toast } from "sonner";
import { api, type Agent, type Device, type Project } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../frame/design";
import { tones } from "../board/colors";
import { callMessage } from "../../frame/backend/callMessage";
import { RunModePicker } from "../run/RunModePicker";
import { ModeSwitch, Options, ProjectTicks, Section, Tick, useInputStyle } from "./controls";
import { Modal } from "./Modal";
import {
  backendOptions,
  canCreate,
  computerChips,
  computerHint,
  computerOptions,
  createTaskArgs,
  defaultScheduleTime,
  earliestScheduleTime,
  offeredModelGroups,
  parseAutoIterate,
  parseEvery,
  parseLocalDateTime,
  priorityOptions,
  providerOptions,
  showsPlanSuggestion,
  suggestedComputer,
  switchedType,
  typeOptions,
  withProvider,
  type CreateFields,
  type EveryUnit,
} from "./model";

export interface CreateTaskDialogProps {
  open: boolean;
  /** Kept by the board, so that a closed dialog opens again as it was left. */
  fields: CreateFields;
  onFields: Dispatch<SetStateAction<CreateFields>>;
  onClose: () => void;
  /** After a successful creation: the board resets the fields and closes the dialog. */
  onCreated: () => void;
  projects: Project[] | undefined;
  devices: Device[] | undefined;
  agents: readonly Agent[];
}

/** "Create Task": one task with all its execution options. */
export function CreateTaskDialog({ open, fields, onFields, onClose, onCreated, projects, devices, agents }: CreateTaskDialogProps) {
  const t = useThemeTokens();
  const input = useInputStyle();
  const create = useMutation(api.tasks.create);
  const [creating, setCreating] = useState(false);
  const set = (patch: Partial<CreateFields>) => onFields((f) => ({ ...f, ...patch }));

  // While open and not chosen by hand, the computer follows the device list.
  const byHand = fields.computerByHand;
  useEffect(() => {
    if (!open || byHand || !devices || devices.length === 0) return;
    const suggested = suggestedComputer(devices);
    if (suggested !== undefined) onFields((f) => (f.computerByHand || f.computer === suggested ? f : { ...f, computer: suggested }));
  }, [open, byHand, devices, onFields]);

  if (!open) return null;

  const submit = async () => {
    const args = createTaskArgs(fields, Date.now());
    if (!args || creating) return;
    setCreating(true);
    try {
      await create(args);
      onCreated();
    } catch (e) {
      toast.error(callMessage(e));
    } finally {
      setCreating(false);
    }
  };
  const chooseComputer = (computer: string) => set({ computer, computerByHand: true });
  const deviceList = devices ?? [];
  const releaseAt = fields.scheduleLater ? parseLocalDateTime(fields.scheduledAt) : undefined;
  const label = (text: string, htmlFor?: string) => (
    <label className="druvo-field-label" htmlFor={htmlFor}>
      {text}
    </label>
  );

  return (
    <Modal label="Create Task" maxWidth="32rem" animated onClose={onClose}>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          void submit();
        }}
      >
        <div style={{ display: "flex", alignItems: "center", marginBottom: 6 }}>
          <h2 style={{ margin: 0, fontSize: 18, flex: 1 }}>Create Task</h2>
          <button type="button" aria-label="Close" onClick={onClose} style={{ background: "transparent", border: "none", color: t.fg, fontSize: 20, cursor: "pointer" }}>
            ×
          </button>
        </div>

        <ModeSwitch
          label="🎯 Mission Mode"
          on={fields.type === "mission"}
          onChange={(on) => set({ type: switchedType(on, "mission") })}
          hintOn="Plan-first, asks for confirmation, iterates until done. Use for important work."
          hintOff="Turn on for plan → confirm → execute → iterate workflow."
          color={palette.violet}
        />
        <ModeSwitch
          label="🔁 Continuous Mode"
          on={fields.type === "continuous"}
          onChange={(on) => set({ type: switchedType(on, "continuous") })}
          hintOn="Plan-first, iterates up to 50 rounds with kill switch. Use for long-running development cycles."
          hintOff="Turn on for long-running agentic development (up to 50 rounds, halts on no-progress)."
          color={palette.emerald}
        />

        {label("Title *", "create-title")}
        <input id="create-title" autoFocus placeholder="Task title..." value={fields.title} onChange={(e) => set({ title: e.target.value })} style={input} />
        {label("Description", "create-description")}
        <textarea id="create-description" rows={3} placeholder="Describe the task..." value={fields.description} onChange={(e) => set({ description: e.target.value })} style={{ ...input, resize: "vertical" }} />

        <div style={{ display: "flex", gap: 10 }}>
          <div style={{ flex: 1 }}>
            {label("Priority", "create-priority")}
            <select id="create-priority" value={fields.priority} onChange={(e) => set({ priority: e.target.value })} style={input}>
              <Options options={priorityOptions} />
            </select>
          </div>
          <div style={{ flex: 1 }}>
            {label("Type", "create-type")}
            <select id="create-type" value={fields.type} onChange={(e) => set({ type: e.target.value as CreateFields["type"] })} style={input}>
              <Options options={typeOptions} />
            </select>
          </div>
        </div>
        {fields.type === "mission" && (
          <div data-testid="mission-note" style={{ marginTop: 8, padding: "8px 10px", borderRadius: 8, fontSize: 11.5, lineHeight: 1.45, background: `color-mix(in srgb, ${palette.violet} 12%, transparent)` }}>
            <p style={{ margin: "0 0 6px" }}>
              Mission auto-enables <b>plan mode</b>, <b>interactive Q&amp;A</b>, <b>auto-iterate (3 retries)</b>, and <b>sub-agent fan-out</b>. The agent plans first, asks
              you questions inline (click-to-answer buttons), spawns sub-agents as needed, and iterates on quality-gate failures.
            </p>
            <p style={{ margin: 0 }}>
              <b>Per-backend coverage:</b> Claude Code = all four features · Codex / Gemini / Grok / Duvoviride = plan + interactive + iterate (sub-agent viz is Claude-only
              because the others don&apos;t expose a Task tool we can detect).
            </p>
          </div>
        )}

        {label("Project(s)")}
        <ProjectTicks
          projects={projects}
          ticked={fields.projects}
          onChange={(ticked) => set({ projects: ticked })}
          empty="No projects configured"
          maxHeight="140px"
          row={(p, at) => (
            <span>
              {`${p.name ?? p.slug ?? p._id} (${p.slug ?? ""})`}
              {at === 0 && <span style={{ color: palette.blue, marginLeft: 6 }}>(primary)</span>}
            </span>
          )}
        />

        {label("Tags (comma separated)", "create-tags")}
        <input id="create-tags" placeholder="frontend, api, urgent..." value={fields.tags} onChange={(e) => set({ tags: e.target.value })} style={input} />

        {label("Assign to Agent (optional)", "create-agent")}
        <select id="create-agent" value={fields.assignee} onChange={(e) => set({ assignee: e.target.value })} style={input}>
          <option value="">Unassigned</option>
          {agents.map((a) => (
            <option key={a._id} value={a.agentId}>
              {`@${a.agentId} - ${a.name ?? a.agentId}`}
            </option>
          ))}
        </select>

        {label("Run on computer", "create-computer")}
        <div role="group" aria-label="Computer chips" style={{ display: "flex", flexWrap: "wrap", gap: 6, marginBottom: 6 }}>
          {computerChips(deviceList).map((chip) => {
            const chosen = chip.value === fields.computer;
            const loadColor = chip.load === "busy" ? tones.orange : chip.load === "free" ? palette.green : undefined;
            return (
              <button
                key={chip.value}
                type="button"
                aria-pressed={chosen}
                title={chip.tooltip}
                onClick={() => chooseComputer(chip.value)}
                style={{
                  fontSize: 12,
                  padding: "3px 9px",
                  borderRadius: 999,
                  cursor: "pointer",
                  fontFamily: palette.sans,
                  border: `1.25px solid ${chosen ? palette.blue : loadColor ?? t.line}`,
                  background: chosen ? palette.blue : "transparent",
                  color: chosen ? palette.cream : t.fg,
                }}
              >
                {chip.label}
              </button>
            );
          })}
        </div>
        <select id="create-computer" value={fields.computer} onChange={(e) => chooseComputer(e.target.value)} style={input}>
          <Options options={computerOptions(deviceList)} />
        </select>
        <p className="druvo-hint" style={{ margin: "4px 0 0" }}>
          {computerHint(deviceList)}
        </p>

        <Section title="AI Execution Settings" marked={fields.provider !== "" || fields.model !== "" || fields.backend !== ""}>
          <div style={{ display: "flex", gap: 10 }}>
            <div style={{ flex: 1 }}>
              {label("AI Provider", "create-provider")}
              <select id="create-provider" value={fields.provider} onChange={(e) => onFields((f) => withProvider(f, e.target.value))} style={input}>
                <Options options={providerOptions} />
              </select>
            </div>
            <div style={{ flex: 1 }}>
              {label("Model", "create-model")}
              <select id="create-model" value={fields.model} onChange={(e) => set({ model: e.target.value })} style={input}>
                <option value="">Default</option>
                {offeredModelGroups(fields.provider).map((g) => (
                  <optgroup key={g.provider} label={providerOptions.find((p) => p.value === g.provider)?.label ?? g.provider}>
                    {g.models.map((m) => (
                      <option key={m.value} value={m.value}>
                        {m.label}
                      </option>
                    ))}
                  </optgroup>
                ))}
              </select>
            </div>
          </div>
          {label("Execution Backend", "create-backend")}
          <select id="create-backend" value={fields.backend} onChange={(e) => set({ backend: e.target.value })} style={input}>
            <Options options={backendOptions} />
          </select>
        </Section>

        <Section title="Schedule" forcedOpen={fields.scheduleLater || fields.scheduleType === "recurring"} marked={fields.scheduleType === "recurring"}>
          <Tick
            label="Schedule for later"
            hint="Task stays in backlog until the specified time"
            checked={fields.scheduleLater}
            onChange={(on) => onFields((f) => ({ ...f, scheduleLater: on, scheduledAt: on && f.scheduledAt === "" ? defaultScheduleTime(new Date()) : f.scheduledAt }))}
          >
            {fields.scheduleLater && (
              <div style={{ marginLeft: 24 }}>
                <input
                  type="datetime-local"
                  aria-label="Release time"
                  min={earliestScheduleTime(new Date())}
                  value={fields.scheduledAt}
                  onChange={(e) => set({ scheduledAt: e.target.value })}
                  style={{ ...input, width: "auto", marginTop: 4 }}
                />
                {releaseAt !== undefined && <p className="druvo-hint" style={{ margin: "4px 0 0" }}>{`Will be released on ${new Date(releaseAt).toLocaleString()}`}</p>}
              </div>
            )}
          </Tick>
          <div role="radiogroup" aria-label="Schedule type" style={{ display: "flex", gap: 16, fontSize: 13, margin: "6px 0" }}>
            {(["once", "recurring"] as const).map((type) => (
              <label key={type} style={{ display: "inline-flex", gap: 6, alignItems: "center", cursor: "pointer" }}>
                <input type="radio" name="schedule-type" checked={fields.scheduleType === type} onChange={() => set({ scheduleType: type })} />
                {type === "once" ? "One-time" : "Recurring"}
              </label>
            ))}
          </div>
          {fields.scheduleType === "recurring" && (
            <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap", fontSize: 13 }}>
              <label htmlFor="create-every">Every</label>
              <input id="create-every" type="number" min={1} value={fields.every} onChange={(e) => set({ every: parseEvery(e.target.value) })} style={{ ...input, width: 70 }} />
              <select aria-label="Interval unit" value={fields.everyUnit} onChange={(e) => set({ everyUnit: e.target.value as EveryUnit })} style={{ ...input, width: "auto" }}>
                <option value="minutes">Minutes</option>
                <option value="hours">Hours</option>
                <option value="days">Days</option>
              </select>
              <label htmlFor="create-max-runs">Max runs</label>
              <input id="create-max-runs" type="number" min={1} placeholder="Unlimited" value={fields.maxRuns} onChange={(e) => set({ maxRuns: e.target.value })} style={{ ...input, width: 90 }} />
              <span className="druvo-hint">(blank = unlimited)</span>
            </div>
          )}
        </Section>

        <Tick label="Persistent (long-running)" hint="Task auto-continues after each cycle until stopped" dot={palette.green} checked={fields.persistent} onChange={(on) => set({ persistent: on })} />
        <Tick label="Auto-Iterate" hint="Auto-retry if quality gates fail, up to N times" checked={fields.autoIterate} onChange={(on) => set({ autoIterate: on })}>
          {fields.autoIterate && (
            <input
              type="number"
              aria-label="Auto-iterate times"
              min={1}
              max={10}
              value={fields.autoIterateMax}
              onChange={(e) => set({ autoIterateMax: parseAutoIterate(e.target.value) })}
              style={{ ...input, width: 70, marginLeft: 24, marginTop: 4 }}
            />
          )}
        </Tick>
        <Tick label="Superpowers" hint="TDD, systematic debugging, brainstorming, planning" checked={fields.superpowers} onChange={(on) => set({ superpowers: on })} />
        <Tick label="Gstack" hint="28-skill dev lifecycle (plan, review, QA, security, deploy)" checked={fields.gstack} onChange={(on) => set({ gstack: on })} />
        <Tick label="Interactive Mode" hint="Agent asks questions as it works, you can answer and steer live" checked={fields.interactive} onChange={(on) => set({ interactive: on })} />

        <div style={{ display: "flex", alignItems: "center", margin: "14px 0 6px" }}>
          <span style={{ fontSize: 12, fontWeight: 600, flex: 1 }}>Run mode</span>
          {showsPlanSuggestion(fields) && (
            <button type="button" onClick={() => set({ runMode: "plan", runModeByHand: true })} style={{ background: "transparent", border: "none", color: palette.blue, cursor: "pointer", fontSize: 12, textDecoration: "underline" }}>
              Suggested: Plan first
            </button>
          )}
        </div>
        <RunModePicker extended value={fields.runMode} onChange={(runMode) => set({ runMode, runModeByHand: true })} />

        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8, marginTop: 18 }}>
          <button type="button" onClick={onClose} style={{ ...input, width: "auto", cursor: "pointer", background: "transparent" }}>
            Cancel
          </button>
          <button
            type="submit"
            disabled={!canCreate(fields, creating)}
            style={{ ...input, width: "auto", cursor: "pointer", background: palette.blue, color: palette.cream, border: "none", fontWeight: 600, opacity: canCreate(fields, creating) ? 1 : 0.5 }}
          >
            {creating ? "Creating..." : "Create Task"}
          </button>
        </div>
      </form>
    </Modal>
  );
}
