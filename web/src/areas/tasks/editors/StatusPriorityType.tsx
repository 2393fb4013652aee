import { toast } from "sonner";
import type { Task } from "../../../frame/backend";
import { statusWords } from "../common/model";
import { useSetTaskStatus } from "../common/setTaskStatus";
import { Menu, Select, type MenuProps } from "../../../frame/design";
import { priorityOptions } from "../create/model";
import { editorTypeOptions, shownType, statusChoice, statusMenu } from "./model";
import type { EditorActions } from "./useEditorActions";

export interface StatusPriorityTypeProps {
  task: Task;
  actions: EditorActions;
  menuOpen: boolean;
  onMenu: (open: boolean) => void;
}

/** "Status", "Priority" and "Type" side by side; the status menu refuses a forbidden move before any call. */
export function StatusPriorityType({ task, actions, menuOpen, onMenu }: StatusPriorityTypeProps) {
  const setTaskStatus = useSetTaskStatus();
  const current = task.status ?? "";

  const choose = async (target: string) => {
    onMenu(false);
    const choice = statusChoice(current, target);
    if (choice.kind === "refuse") {
      toast.error(choice.message);
      return;
    }
    if (await setTaskStatus(task._id, target)) toast.success(`Moved to ${statusWords(target)}`);
  };

  return (
    <div className="editor-row">
      <div className="drawer-anchor">
        <div className="editor-label">Status</div>
        <Menu
          bareButton
          buttonProps={{ "data-testid": "status-menu-button", className: "druvo-input editor-input editor-menu-button" } as MenuProps["buttonProps"]}
          button={statusWords(current)}
          open={menuOpen}
          onOpenChange={onMenu}
          menuLabel="Status"
          menuClassName="editor-menu"
          items={statusMenu.map((s) => ({ key: s, label: statusWords(s), current: s === current, onSelect: () => void choose(s) }))}
        />
      </div>
      <Select
        label="Priority"
        fieldClassName="editor-field"
        labelClassName="editor-field-label"
        className="editor-input"
        options={priorityOptions}
        value={task.priority ?? "medium"}
        onChange={(e) => void actions.update({ id: task._id, priority: e.target.value }, `Priority set to ${e.target.value}`)}
      />
      <Select
        label="Type"
        fieldClassName="editor-field"
        labelClassName="editor-field-label"
        className="editor-input"
        options={editorTypeOptions}
        value={shownType(task.taskType)}
        onChange={(e) => void actions.update({ id: task._id, taskType: e.target.value }, `Type set to ${e.target.value}`)}
      />
    </div>
  );
}
