import { LoadingMark } from "../design/LoadingMark";
import "../design/design.css";

const fullScreen: React.CSSProperties = {
  minHeight: "100vh",
  display: "flex",
  flexDirection: "column",
  alignItems: "center",
  justifyContent: "center",
  gap: 12,
  padding: 24,
  boxSizing: "border-box",
  textAlign: "center",
};

const reload = () => window.location.reload();

export function StartScreen() {
  return (
    <div className="druvo-screen" style={fullScreen}>
      <LoadingMark size={112} />
      <h1 style={{ margin: 0, fontSize: 22 }}>Starting Druvo</h1>
      <p style={{ margin: 0, opacity: 0.7 }}>Initializing backend...</p>
    </div>
  );
}

export function BackendErrorScreen({ message }: { message: string }) {
  return (
    <div className="druvo-screen" style={fullScreen}>
      <svg width="48" height="48" viewBox="0 0 24 24" aria-hidden="true">
        <path d="M12 2 L23 21 H1 Z" fill="none" stroke="#dc2626" strokeWidth="2" strokeLinejoin="round" />
        <path d="M12 9 V14 M12 17 V17.5" stroke="#dc2626" strokeWidth="2" strokeLinecap="round" />
      </svg>
      <h1 style={{ margin: 0, fontSize: 22 }}>Backend Error</h1>
      <p style={{ margin: 0, opacity: 0.8 }}>{message}</p>
      <button type="button" className="druvo-button" onClick={reload}>
        Retry
      </button>
      <p style={{ margin: 0, opacity: 0.7, fontSize: 13 }}>Or start Convex manually:</p>
      <code style={{ fontFamily: "'JetBrains Mono', monospace", fontSize: 13 }}>npx convex dev</code>
    </div>
  );
}

export function OutageScreen() {
  return (
    <div className="druvo-screen" role="alert" data-testid="connection-gate-outage" style={fullScreen}>
      <svg width="48" height="48" viewBox="0 0 24 24" aria-hidden="true">
        <path d="M2 9 A15 15 0 0 1 22 9 M5 12.5 A10 10 0 0 1 19 12.5 M8.5 16 A5 5 0 0 1 15.5 16" fill="none" stroke="#f59e0b" strokeWidth="2" strokeLinecap="round" />
        <circle cx="12" cy="19.5" r="1.5" fill="#f59e0b" />
      </svg>
      <h1 style={{ margin: 0, fontSize: 22 }}>Can't reach the server</h1>
      <p style={{ margin: 0, maxWidth: 420, opacity: 0.8 }}>
        We're having trouble connecting to Druvo. Retrying automatically in the background…
      </p>
      <p style={{ margin: 0, display: "flex", alignItems: "center", gap: 8, fontSize: 13 }}>
        <span className="druvo-soft-pulse druvo-reconnect-dot" style={{ width: 8, height: 8, borderRadius: 4, display: "inline-block" }} />
        Reconnecting
      </p>
      <button type="button" className="druvo-button" onClick={reload}>
        Retry now
      </button>
    </div>
  );
}
