import { Component, type ErrorInfo, type ReactNode } from "react";
import { Drawer } from "../../../frame/design";
import { snagText } from "../../../frame/page";
import { TaskDetailDrawer, type TaskDetailDrawerProps } from "../drawer/TaskDetailDrawer";
import "./board.css";

export interface SelectedTaskAreaProps extends Omit<TaskDetailDrawerProps, "selectedId"> {
  selectedId: string | null;
}

/**
 * Where the drawer of the selected task goes; it slides in with its own
 * style sheet's animation and is gone at once when closed. Its
 * subscriptions sit under a boundary of their own: a failing fetch shows a
 * snag card here and leaves the board alone; another task or closing starts
 * afresh.
 */
export function SelectedTaskArea({ selectedId, ...rest }: SelectedTaskAreaProps) {
  if (selectedId === null) return null;
  return (
    <DrawerBoundary taskId={selectedId} onClose={rest.onClose}>
      <TaskDetailDrawer selectedId={selectedId} {...rest} />
    </DrawerBoundary>
  );
}

function SnagPanel({ onClose, children }: { onClose: () => void; children: ReactNode }) {
  return (
    <Drawer title="Task details" bare width={560} testId="board-open-task" className="tb-snag" onClose={onClose}>
      <button type="button" aria-label="Close" onClick={onClose} className="tb-snag-close">
        ×
      </button>
      {children}
    </Drawer>
  );
}

interface BoundaryProps {
  taskId: string;
  onClose: () => void;
  children: ReactNode;
}

class DrawerBoundary extends Component<BoundaryProps, { error: unknown }> {
  state = { error: null as unknown };

  static getDerivedStateFromError(error: unknown) {
    return { error: error ?? new Error("unknown error") };
  }

  componentDidUpdate(previous: BoundaryProps): void {
    if (previous.taskId !== this.props.taskId && this.state.error !== null) this.setState({ error: null });
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("[TaskBoard] the selected task failed to load:", error, info.componentStack);
  }

  render(): ReactNode {
    if (this.state.error === null) return this.props.children;
    return (
      <SnagPanel onClose={this.props.onClose}>
        <div role="alert" data-testid="drawer-error">
          <h2>This task hit a snag</h2>
          <p>{snagText(this.state.error)}</p>
          {/* The frame's snag card's button, as on a page that failed. */}
          <button type="button" className="druvo-snag-button" onClick={() => this.setState({ error: null })}>
            Retry
          </button>
        </div>
      </SnagPanel>
    );
  }
}
