import { LoadingMark } from "../design";
import "../design/design.css";
import "./screens.css";

const reload = () => window.location.reload();

export function StartScreen() {
  return (
    <div className="druvo-screen">
      <LoadingMark size={112} />
      <h1>Starting Druvo</h1>
      <p className="druvo-screen-note">Initializing backend...</p>
    </div>
  );
}

export function BackendErrorScreen({ message }: { message: string }) {
  return (
    <div className="druvo-screen">
      <svg width="48" height="48" viewBox="0 0 24 24" aria-hidden="true">
        <path d="M12 2 L23 21 H1 Z" fill="none" className="druvo-screen-alarm" strokeWidth="2" strokeLinejoin="round" />
        <path d="M12 9 V14 M12 17 V17.5" className="druvo-screen-alarm" strokeWidth="2" strokeLinecap="round" />
      </svg>
      <h1>Backend Error</h1>
      <p>{message}</p>
      <button type="button" className="druvo-button" onClick={reload}>
        Retry
      </button>
      <p className="druvo-screen-note druvo-screen-small">Or start Convex manually:</p>
      <code className="druvo-screen-command">npx convex dev</code>
    </div>
  );
}

export function OutageScreen() {
  return (
    <div className="druvo-screen" role="alert" data-testid="connection-gate-outage">
      <svg width="48" height="48" viewBox="0 0 24 24" aria-hidden="true">
        <path
          d="M2 9 A15 15 0 0 1 22 9 M5 12.5 A10 10 0 0 1 19 12.5 M8.5 16 A5 5 0 0 1 15.5 16"
          fill="none"
          className="druvo-screen-warning"
          strokeWidth="2"
          strokeLinecap="round"
        />
        <circle cx="12" cy="19.5" r="1.5" className="druvo-screen-warning-dot" />
      </svg>
      <h1>Can't reach the server</h1>
      <p className="druvo-screen-wide">We're having trouble connecting to Druvo. Retrying automatically in the background…</p>
      <p className="druvo-screen-status">
        <span className="druvo-soft-pulse druvo-reconnect-dot druvo-screen-dot" />
        Reconnecting
      </p>
      <button type="button" className="druvo-button" onClick={reload}>
        Retry now
      </button>
    </div>
  );
}
