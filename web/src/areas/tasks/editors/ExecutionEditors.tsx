import type { Task, TaskSchedule } from "../../../frame/backend";
import { Button, RadioGroup, Select, TextField, accentVar } from "../../../frame/design";
import { Section, Tick } from "../create/controls";
import { backendOptions, offeredModelGroups, providerOptions, type EveryUnit } from "../create/model";
import { recurringSchedule, scheduleUnit, withEvery, withMaxRuns, withUnit } from "./model";
import type { EditorActions } from "./useEditorActions";

interface Props {
  task: Task;
  actions: EditorActions;
}

/** "AI Execution Settings": provider (clearing the model with it), model and backend; an empty choice clears the field. */
export function AiSettings({ task, actions }: Props) {
  const provider = task.llmConfig?.provider ?? "";
  const model = task.llmConfig?.model ?? "";
  const backend = task.llmConfig?.executionBackend ?? "";
  return (
    <Section title="AI Execution Settings" marked={provider !== "" || model !== "" || backend !== ""}>
      <Select
        label="AI Provider"
        fieldClassName="editor-field"
        labelClassName="editor-field-label"
        className="editor-input"
        options={providerOptions}
        value={provider}
        onChange={(e) => void actions.update({ id: task._id, llmProvider: e.target.value || null, llmModel: null }, "Provider updated")}
      />
      <Select
        label="Model"
        fieldClassName="editor-field editor-gap"
        labelClassName="editor-field-label"
        className="editor-input"
        value={model}
        onChange={(e) => void actions.update({ id: task._id, llmModel: e.target.value || null }, "Model updated")}
      >
        <option value="">Default</option>
        {offeredModelGroups(provider).map((g) => (
          <optgroup key={g.provider} label={g.provider}>
            {g.models.map((o) => (
              <option key={o.value} value={o.value}>
                {o.label}
              </option>
            ))}
          </optgroup>
        ))}
      </Select>
      <Select
        label="Execution Backend"
        fieldClassName="editor-field editor-gap"
        labelClassName="editor-field-label"
        className="editor-input"
        options={backendOptions}
        value={backend}
        onChange={(e) => void actions.update({ id: task._id, llmBackend: e.target.value || null }, "Backend updated")}
      />
    </Section>
  );
}

const units: Array<{ value: EveryUnit; label: string }> = [
  { value: "minutes", label: "Minutes" },
  { value: "hours", label: "Hours" },
  { value: "days", label: "Days" },
];

/** "Schedule": one-time or recurring; each change sends the whole schedule with one value changed. */
const scheduleKinds = [
  { value: "once", label: "One-time" },
  { value: "recurring", label: "Recurring" },
] as const;

export function ScheduleEditor({ task, actions }: Props) {
  const schedule = task.schedule;
  const recurring = schedule?.type === "recurring";
  const save = (next: TaskSchedule) => void actions.update({ id: task._id, schedule: next }, undefined);
  const shown = scheduleUnit(schedule?.intervalMinutes);
  return (
    <Section title="Schedule" forcedOpen={recurring} marked={recurring}>
      <RadioGroup
        label="Schedule"
        className="editor-radios"
        options={scheduleKinds}
        value={recurring ? "recurring" : "once"}
        onChange={(kind) =>
          void (kind === "once"
            ? actions.update({ id: task._id, schedule: { type: "once" } }, "Schedule set to one-time")
            : actions.update({ id: task._id, schedule: recurringSchedule(schedule, Date.now()) }, "Schedule set to recurring"))
        }
      />
      {recurring && schedule && (
        <div className="editor-every">
          <span>Every</span>
          <TextField
            label="Every"
            hideLabel
            type="number"
            min={1}
            className="editor-input editor-w70"
            value={shown.every}
            onChange={(e) => save(withEvery(schedule, e.target.value))}
          />
          <Select
            label="Unit"
            hideLabel
            className="editor-input editor-w110"
            options={units}
            value={shown.unit}
            onChange={(e) => save(withUnit(schedule, e.target.value as EveryUnit))}
          />
          <span>Max runs</span>
          <TextField
            label="Max runs"
            hideLabel
            type="number"
            min={1}
            placeholder="Unlimited"
            className="editor-input editor-w100"
            value={schedule.maxRuns ?? ""}
            onChange={(e) => save(withMaxRuns(schedule, e.target.value))}
          />
          <span className="tc-hint">(blank = unlimited)</span>
        </div>
      )}
    </Section>
  );
}

/** The execution switches, each one call. */
export function Switches({ task, actions }: Props) {
  const id = task._id;
  const onOff = (on: boolean, name: string) => `${name} ${on ? "enabled" : "disabled"}`;
  const count = task.autoIterateCount ?? 0;
  return (
    <div>
      <Tick
        label="Persistent (long-running)"
        hint="Task auto-continues after each cycle until stopped"
        dot={accentVar("violet")}
        checked={task.persistent === true}
        onChange={(on) => void actions.update({ id, persistent: on }, onOff(on, "Persistent mode"))}
      />
      <Tick
        label="Auto-Iterate"
        hint="Auto-retry if quality gates fail"
        checked={task.autoIterate === true}
        onChange={(on) => void actions.update({ id, autoIterate: on }, onOff(on, "Auto-iterate"))}
      >
        {task.autoIterate && (
          <div className="editor-iterate">
            <span>
              {count}/{task.autoIterateMax ?? 3}
            </span>
            {count > 0 && (
              <Button className="editor-button" onClick={() => void actions.stopAutoIterate(id)}>
                Stop
              </Button>
            )}
          </div>
        )}
      </Tick>
      {task.autoIterate && task.autoIterateGateResults && (
        <div className="editor-indent">
          <div className="editor-label">Last Gate Results</div>
          <pre className="editor-pre">{task.autoIterateGateResults}</pre>
        </div>
      )}
      <Tick
        label="Refinement Mode"
        hint="Chat messages auto-trigger task re-execution"
        checked={task.refinementMode === true}
        onChange={(on) => void actions.toggleRefinement(id, on)}
      >
        {task.refinementMode && <div className="editor-iterate">{task.refinementCount ?? 0} refinements</div>}
      </Tick>
      <Tick
        label="Superpowers"
        hint="TDD, debugging, brainstorming, planning"
        checked={task.superpowersEnabled === true}
        onChange={(on) => void actions.enhance({ taskId: id, superpowersEnabled: on }, onOff(on, "Superpowers"))}
      />
      <Tick
        label="Gstack"
        hint="28-skill dev lifecycle (plan, review, QA, security, deploy)"
        checked={task.gstackEnabled === true}
        onChange={(on) => void actions.enhance({ taskId: id, gstackEnabled: on }, onOff(on, "Gstack"))}
      />
      <Tick
        label="Interactive Mode"
        hint="Agent asks questions, you answer and steer live"
        checked={task.interactiveMode === true}
        onChange={(on) =>
          void actions.enhance({ taskId: id, interactiveMode: on }, on ? "Interactive mode enabled — agent will ask questions" : "Interactive mode disabled")
        }
      />
    </div>
  );
}
