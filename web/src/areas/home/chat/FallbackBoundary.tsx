import { Component, type ErrorInfo, type ReactNode } from "react";

interface Props {
  /** Where it stands, for the console line. */
  name: string;
  fallback: ReactNode;
  children?: ReactNode;
}

/** Keeps a part that fails to render (or whose query fails) from taking the page down: it shows `fallback` instead. */
export class FallbackBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`[AskAi] ${this.props.name} failed:`, error, info.componentStack);
  }

  render(): ReactNode {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}
