import { AnimatePresence } from "motion/react";
import { Component, type ErrorInfo, type ReactNode } from "react";
import { palette, useThemeTokens } from "../../frame/design";
import { snagText } from "../../frame/page/PageErrorBoundary";
import { TaskDetailDrawer, type TaskDetailDrawerProps } from "../drawer/TaskDetailDrawer";

export interface SelectedTaskAreaProps extends Omit<TaskDetailDrawerProps, "selectedId"> {
  selectedId: string | null;
}

/**
 * Where the drawer of the selected task goes, sliding in and out. Its
 * subscriptions sit under a boundary of their own: a failing fetch shows a
 * snag card here and leaves the board alone; another task or closing starts
 * afresh.
 */
export function SelectedTaskArea({ selectedId, ...rest }: SelectedTaskAreaProps) {
  return (
    <AnimatePresence>
      {selectedId !== null && (
        <DrawerBoundary key="drawer" taskId={selectedId} onClose={rest.onClose}>
          <TaskDetailDrawer selectedId={selectedId} {...rest} />
        </DrawerBoundary>
      )}
    </AnimatePresence>
  );
}

function SnagPanel({ onClose, children }: { onClose: () => void; children: ReactNode }) {
  const t = useThemeTokens();
  return (
    <aside
      role="dialog"
      aria-label="Task details"
      data-testid="board-open-task"
      style={{ position: "fixed", top: 0, right: 0, bottom: 0, width: 560, maxWidth: "100vw", zIndex: 50, background: t.bg, color: t.fg, borderLeft: `1px solid ${t.line}`, padding: 20, fontFamily: palette.sans, overflowY: "auto" }}
    >
      <button type="button" aria-label="Close" onClick={onClose} style={{ float: "right", cursor: "pointer", background: "transparent", border: "none", color: t.fg, fontSize: 18 }}>
        ×
      </button>
      {children}
    </aside>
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
          <h2 style={{ margin: "0 0 8px", fontSize: 18 }}>This task hit a snag</h2>
          <p style={{ margin: "0 0 12px", fontSize: 14 }}>{snagText(this.state.error)}</p>
          <button type="button" className="druvo-snag-button" onClick={() => this.setState({ error: null })}>
            Retry
          </button>
        </div>
      </SnagPanel>
    );
  }
}
