import { Component, type ErrorInfo, type ReactNode } from "react";
import "./page.css";
import { resetFailedPageLoads } from "./lazyPage";

export interface PageErrorBoundaryProps {
  pageName?: string;
  children?: ReactNode;
}

interface State {
  error: unknown;
}

const deployingHints = ["Could not find", "not a function", "FunctionReference", "undefined"];

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (error && typeof error === "object" && typeof (error as { message?: unknown }).message === "string") {
    return (error as { message: string }).message;
  }
  return String(error);
}

/** The card's text: errors that look like a function not deployed yet get the deploying text. */
export function snagText(error: unknown): string {
  const message = messageOf(error);
  return deployingHints.some((hint) => message.includes(hint))
    ? "A backend function this page needs hasn’t finished deploying yet. Give it a minute and try again."
    : "Something went wrong rendering this page.";
}

/** Keeps a page that fails to render from taking the window down. */
export class PageErrorBoundary extends Component<PageErrorBoundaryProps, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error ?? new Error("unknown error") };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`[PageErrorBoundary] crash in ${this.props.pageName || "page"}:`, error, info.componentStack);
  }

  private retry = () => {
    resetFailedPageLoads();
    this.setState({ error: null });
  };

  render(): ReactNode {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div className="druvo-page-error-place">
        <div role="alert" data-testid="page-error" className="druvo-page-error">
          <h2>This page hit a snag</h2>
          <p>{snagText(error)}</p>
          <details>
            <summary>Error details</summary>
            <pre>{messageOf(error)}</pre>
          </details>
          <div className="druvo-page-error-buttons">
            <button type="button" className="druvo-snag-button" onClick={this.retry}>
              Retry
            </button>
            <button type="button" className="druvo-snag-button" onClick={() => window.location.reload()}>
              Hard refresh
            </button>
          </div>
        </div>
      </div>
    );
  }
}
