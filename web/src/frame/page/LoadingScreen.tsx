import { LoadingMark } from "../design/LoadingMark";
import "./page.css";

const navWidths = [75, 85, 65, 90, 70, 80, 60, 88];
const footWidths = [72, 60, 85, 68];

/** The full-window placeholder while the sign-in state or the first data load. */
export function LoadingScreen() {
  return (
    <div className="druvo-loading-screen" data-testid="loading-screen">
      <div className="druvo-loading-side">
        <div className="druvo-skeleton druvo-pulse-block" style={{ height: "2rem", width: "8rem" }} />
        <div style={{ marginTop: "1rem" }}>
          {navWidths.map((w, i) => (
            <div key={i} className="druvo-skeleton druvo-pulse-block" style={{ height: "1.75rem", width: `${w}%`, marginTop: 6 }} />
          ))}
        </div>
        <div className="druvo-loading-rule" />
        {footWidths.map((w, i) => (
          <div key={i} className="druvo-skeleton druvo-pulse-block" style={{ height: "1.75rem", width: `${w}%`, marginTop: 6 }} />
        ))}
      </div>
      <div className="druvo-loading-main">
        <LoadingMark size={128} label="Loading Druvo…" />
      </div>
    </div>
  );
}
