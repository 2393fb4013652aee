import { useEffect, type Dispatch, type SetStateAction } from "react";
import { api, type Agent, type Device, type Project, useMutation, useCall } from "../../../frame/backend";
import { Button, Dialog, RadioGroup, Select, TextArea, TextField, accentVar } from "../../../frame/design";
import { RunModePicker } from "../run/RunModePicker";
import { ModeSwitch, Options, ProjectTicks, Section, Tick } from "./controls";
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
import "./dialogs.css";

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
  const create = useMutation(api.tasks.create);
  const { run, busy: creating } = useCall();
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
    if ((await run(() => create(args), { fallback: "Something went wrong" })).ok) onCreated();
  };
  const chooseComputer = (computer: string) => set({ computer, computerByHand: true });
  const deviceList = devices ?? [];
  const releaseAt = fields.scheduleLater ? parseLocalDateTime(fields.scheduledAt) : undefined;

  return (
    <Dialog title="Create Task" onClose={onClose} keepOnOutsidePress width={512} className="tc-dialog tc-dialog-pop">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          void submit();
        }}
      >
        <ModeSwitch
          label="🎯 Mission Mode"
          on={fields.type === "mission"}
          onChange={(on) => set({ type: switchedType(on, "mission") })}
          hintOn="Plan-first, asks for confirmation, iterates until done. Use for important work."
          hintOff="Turn on for plan → confirm → execute → iterate workflow."
          tone="mission"
        />
        <ModeSwitch
          label="🔁 Continuous Mode"
          on={fields.type === "continuous"}
          onChange={(on) => set({ type: switchedType(on, "continuous") })}
          hintOn="Plan-first, iterates up to 50 rounds with kill switch. Use for long-running development cycles."
          hintOff="Turn on for long-running agentic development (up to 50 rounds, halts on no-progress)."
          tone="continuous"
        />

        <TextField
          label="Title *"
          id="create-title"
          fieldClassName="tc-field"
          className="tc-input"
          data-autofocus
          placeholder="Task title..."
          value={fields.title}
          onChange={(e) => set({ title: e.target.value })}
        />
        <TextArea
          label="Description"
          id="create-description"
          fieldClassName="tc-field"
          className="tc-input"
          rows={3}
          placeholder="Describe the task..."
          value={fields.description}
          onChange={(e) => set({ description: e.target.value })}
        />

        <div className="tc-pair">
          <Select
            label="Priority"
            id="create-priority"
            fieldClassName="tc-field"
            className="tc-input"
            value={fields.priority}
            onChange={(e) => set({ priority: e.target.value })}
            options={priorityOptions}
          />
          <Select
            label="Type"
            id="create-type"
            fieldClassName="tc-field"
            className="tc-input"
            value={fields.type}
            onChange={(e) => set({ type: e.target.value as CreateFields["type"] })}
            options={typeOptions}
          />
        </div>
        {fields.type === "mission" && (
          <div data-testid="mission-note" className="tc-note">
            <p>
              Mission auto-enables <b>plan mode</b>, <b>interactive Q&amp;A</b>, <b>auto-iterate (3 retries)</b>, and <b>sub-agent fan-out</b>. The agent plans
              first, asks you questions inline (click-to-answer buttons), spawns sub-agents as needed, and iterates on quality-gate failures.
            </p>
            <p>
              <b>Per-backend coverage:</b> Claude Code = all four features · Codex / Gemini / Grok / Duvoviride = plan + interactive + iterate (sub-agent viz is
              Claude-only because the others don&apos;t expose a Task tool we can detect).
            </p>
          </div>
        )}

        <span className="tc-label">Project(s)</span>
        <ProjectTicks
          projects={projects}
          ticked={fields.projects}
          onChange={(ticked) => set({ projects: ticked })}
          empty="No projects configured"
          maxHeight="140px"
          row={(p, at) => (
            <span>
              {`${p.name ?? p.slug ?? p._id} (${p.slug ?? ""})`}
              {at === 0 && <span className="tc-primary-mark">(primary)</span>}
            </span>
          )}
        />

        <TextField
          label="Tags (comma separated)"
          id="create-tags"
          fieldClassName="tc-field"
          className="tc-input"
          placeholder="frontend, api, urgent..."
          value={fields.tags}
          onChange={(e) => set({ tags: e.target.value })}
        />

        <Select
          label="Assign to Agent (optional)"
          id="create-agent"
          fieldClassName="tc-field"
          className="tc-input"
          value={fields.assignee}
          onChange={(e) => set({ assignee: e.target.value })}
          options={[{ value: "", label: "Unassigned" }, ...agents.map((a) => ({ value: a.agentId, label: `@${a.agentId} - ${a.name ?? a.agentId}` }))]}
        />

        <span className="tc-label" aria-hidden="true">
          Run on computer
        </span>
        <div role="group" aria-label="Computer chips" className="tc-chips">
          {computerChips(deviceList).map((chip) => (
            <Button
              key={chip.value}
              aria-pressed={chip.value === fields.computer}
              data-load={chip.load}
              title={chip.tooltip}
              onClick={() => chooseComputer(chip.value)}
              className="tc-chip"
            >
              {chip.label}
            </Button>
          ))}
        </div>
        <Select
          label="Run on computer"
          hideLabel
          id="create-computer"
          className="tc-input"
          value={fields.computer}
          onChange={(e) => chooseComputer(e.target.value)}
          options={computerOptions(deviceList)}
        />
        <p className="tc-hint tc-hint-line">{computerHint(deviceList)}</p>

        <Section title="AI Execution Settings" marked={fields.provider !== "" || fields.model !== "" || fields.backend !== ""}>
          <div className="tc-pair">
            <Select
              label="AI Provider"
              id="create-provider"
              fieldClassName="tc-field"
              className="tc-input"
              value={fields.provider}
              onChange={(e) => onFields((f) => withProvider(f, e.target.value))}
              options={providerOptions}
            />
            <Select
              label="Model"
              id="create-model"
              fieldClassName="tc-field"
              className="tc-input"
              value={fields.model}
              onChange={(e) => set({ model: e.target.value })}
            >
              <option value="">Default</option>
              {offeredModelGroups(fields.provider).map((g) => (
                <optgroup key={g.provider} label={providerOptions.find((p) => p.value === g.provider)?.label ?? g.provider}>
                  <Options options={g.models} />
                </optgroup>
              ))}
            </Select>
          </div>
          <Select
            label="Execution Backend"
            id="create-backend"
            fieldClassName="tc-field"
            className="tc-input"
            value={fields.backend}
            onChange={(e) => set({ backend: e.target.value })}
            options={backendOptions}
          />
        </Section>

        <Section title="Schedule" forcedOpen={fields.scheduleLater || fields.scheduleType === "recurring"} marked={fields.scheduleType === "recurring"}>
          <Tick
            label="Schedule for later"
            hint="Task stays in backlog until the specified time"
            checked={fields.scheduleLater}
            onChange={(on) =>
              onFields((f) => ({ ...f, scheduleLater: on, scheduledAt: on && f.scheduledAt === "" ? defaultScheduleTime(new Date()) : f.scheduledAt }))
            }
          >
            {fields.scheduleLater && (
              <div className="tc-indent">
                <TextField
                  label="Release time"
                  hideLabel
                  type="datetime-local"
                  className="tc-input tc-when"
                  min={earliestScheduleTime(new Date())}
                  value={fields.scheduledAt}
                  onChange={(e) => set({ scheduledAt: e.target.value })}
                />
                {releaseAt !== undefined && <p className="tc-hint tc-hint-line">{`Will be released on ${new Date(releaseAt).toLocaleString()}`}</p>}
              </div>
            )}
          </Tick>
          <RadioGroup
            label="Schedule type"
            className="tc-radios"
            optionClassName="tc-radio"
            options={(["once", "recurring"] as const).map((type) => ({ value: type, label: type === "once" ? "One-time" : "Recurring" }))}
            value={fields.scheduleType}
            onChange={(type) => set({ scheduleType: type })}
          />
          {fields.scheduleType === "recurring" && (
            <div className="tc-every">
              <TextField
                label="Every"
                id="create-every"
                fieldClassName="tc-inline"
                className="tc-input tc-narrow"
                type="number"
                min={1}
                value={fields.every}
                onChange={(e) => set({ every: parseEvery(e.target.value) })}
              />
              <Select
                label="Interval unit"
                hideLabel
                className="tc-input tc-auto"
                value={fields.everyUnit}
                onChange={(e) => set({ everyUnit: e.target.value as EveryUnit })}
                options={[
                  { value: "minutes", label: "Minutes" },
                  { value: "hours", label: "Hours" },
                  { value: "days", label: "Days" },
                ]}
              />
              <TextField
                label="Max runs"
                id="create-max-runs"
                fieldClassName="tc-inline"
                className="tc-input tc-runs"
                type="number"
                min={1}
                placeholder="Unlimited"
                value={fields.maxRuns}
                onChange={(e) => set({ maxRuns: e.target.value })}
              />
              <span className="tc-hint">(blank = unlimited)</span>
            </div>
          )}
        </Section>

        <Tick
          label="Persistent (long-running)"
          hint="Task auto-continues after each cycle until stopped"
          dot={accentVar("green")}
          checked={fields.persistent}
          onChange={(on) => set({ persistent: on })}
        />
        <Tick
          label="Auto-Iterate"
          hint="Auto-retry if quality gates fail, up to N times"
          checked={fields.autoIterate}
          onChange={(on) => set({ autoIterate: on })}
        >
          {fields.autoIterate && (
            <TextField
              label="Auto-iterate times"
              hideLabel
              type="number"
              className="tc-input tc-times"
              min={1}
              max={10}
              value={fields.autoIterateMax}
              onChange={(e) => set({ autoIterateMax: parseAutoIterate(e.target.value) })}
            />
          )}
        </Tick>
        <Tick
          label="Superpowers"
          hint="TDD, systematic debugging, brainstorming, planning"
          checked={fields.superpowers}
          onChange={(on) => set({ superpowers: on })}
        />
        <Tick
          label="Gstack"
          hint="28-skill dev lifecycle (plan, review, QA, security, deploy)"
          checked={fields.gstack}
          onChange={(on) => set({ gstack: on })}
        />
        <Tick
          label="Interactive Mode"
          hint="Agent asks questions as it works, you can answer and steer live"
          checked={fields.interactive}
          onChange={(on) => set({ interactive: on })}
        />

        <div className="tc-run-mode">
          <span className="tc-run-mode-title">Run mode</span>
          {showsPlanSuggestion(fields) && (
            <Button kind="link" className="tc-suggest" onClick={() => set({ runMode: "plan", runModeByHand: true })}>
              Suggested: Plan first
            </Button>
          )}
        </div>
        <RunModePicker extended value={fields.runMode} onChange={(runMode) => set({ runMode, runModeByHand: true })} />

        <div className="tc-actions">
          <Button onClick={onClose} className="tc-cancel">
            Cancel
          </Button>
          <Button type="submit" disabled={!canCreate(fields, creating)} data-tone="create" className="tc-submit">
            {creating ? "Creating..." : "Create Task"}
          </Button>
        </div>
      </form>
    </Dialog>
  );
}
