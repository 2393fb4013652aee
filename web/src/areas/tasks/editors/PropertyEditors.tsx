import type { Agent, Device, Project, Task } from "../../../frame/backend";
import { DeviceWaitBanner } from "../../../frame/page/deviceWait";
import { Select, Checkbox } from "../../../frame/design";
import { AiSettings, ScheduleEditor, Switches } from "./ExecutionEditors";
import { deviceLabel, deviceToast, executingOn, projectSelection, projectUpdate } from "./model";
import { StatusPriorityType } from "./StatusPriorityType";
import { TaskFacts } from "./TaskFacts";
import { DescriptionEditor, LabelsEditor } from "./TextEditors";
import { useEditorActions } from "./useEditorActions";
import "./editors.css";

export interface PropertyEditorsProps {
  task: Task;
  agents: readonly Agent[];
  /** Undefined while loading: the empty states show. */
  projects: readonly Project[] | undefined;
  devices: readonly Device[] | undefined;
  statusMenuOpen: boolean;
  onStatusMenu: (open: boolean) => void;
}

/** The editors of every property of the task, in order, each with its own call, and its facts. */
export function PropertyEditors({ task, agents, projects, devices, statusMenuOpen, onStatusMenu }: PropertyEditorsProps) {
  const actions = useEditorActions();
  const id = task._id;
  const selection = projectSelection(task);
  const target = task.targetDeviceId ?? "any";

  return (
    <div className="editor-stack" data-testid="property-editors">
      <StatusPriorityType task={task} actions={actions} menuOpen={statusMenuOpen} onMenu={onStatusMenu} />
      <div>
        <DeviceWaitBanner taskId={id} targetDeviceId={task.targetDeviceId} status={task.status} executionLockedBy={task.executionLockedBy} />
        <Select
          label="Run on device"
          fieldClassName="editor-field"
          labelClassName="editor-field-label"
          className="editor-input"
          value={target}
          onChange={(e) => void actions.update({ id, targetDeviceId: e.target.value }, deviceToast(e.target.value))}
        >
          <option value="any">Anywhere (preferred / first free)</option>
          {(devices ?? [])
            .filter((d) => d.clientId)
            .map((d) => (
              <option key={d.clientId} value={d.clientId}>
                {deviceLabel(d)}
              </option>
            ))}
          <option value="cloud">Cloud Sandbox</option>
        </Select>
        {task.executionLockedBy && (
          <div className="tc-hint editor-below">
            Executing on <strong>{executingOn(task.executionLockedBy, devices)}</strong>
          </div>
        )}
      </div>
      <Select
        label="Assigned Agent"
        fieldClassName="editor-field"
        labelClassName="editor-field-label"
        className="editor-input"
        value={task.assignedTo ?? ""}
        onChange={(e) => {
          const agentId = e.target.value;
          void actions.update({ id, assignedTo: agentId || null }, agentId ? `Assigned to @${agentId}` : "Unassigned");
        }}
      >
        <option value="">Unassigned</option>
        {agents.map((a) => (
          <option key={a.agentId} value={a.agentId}>
            @{a.agentId} - {a.name ?? a.agentId}
          </option>
        ))}
      </Select>
      <DescriptionEditor key={`d-${id}`} task={task} actions={actions} />
      <LabelsEditor key={`l-${id}`} task={task} actions={actions} />
      <div>
        <div className="editor-label">Project(s)</div>
        {!projects || projects.length === 0 ? (
          <p className="tc-hint editor-flush">No projects configured</p>
        ) : (
          projects.map((p) => (
            <Checkbox
              key={p._id}
              className="editor-tick"
              checked={selection.includes(p._id)}
              onChange={() => void actions.update({ id, ...projectUpdate(selection, p._id) }, "Projects updated")}
              label={
                <>
                  {p.name} ({p.slug}){selection[0] === p._id && <span className="tc-hint">(primary)</span>}
                </>
              }
            />
          ))
        )}
      </div>
      <AiSettings task={task} actions={actions} />
      <ScheduleEditor task={task} actions={actions} />
      <Switches task={task} actions={actions} />
      <TaskFacts task={task} />
    </div>
  );
}
