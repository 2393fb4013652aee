import { LoadingMark } from "../design";
import "./page.css";

const navWidths = [75, 85, 65, 90, 70, 80, 60, 88];
const footWidths = [72, 60, 85, 68];

/** The full-window placeholder while the sign-in state or the first data load. */
export function LoadingScreen() {
  return (
    <div className="druvo-loading-screen" data-testid="loading-screen">
      <div className="druvo-loading-side">
        <div className="druvo-skeleton druvo-pulse-block druvo-loading-logo" />
        <div className="druvo-loading-nav">
          {navWidths.map((w, i) => (
            <div key={i} className="druvo-skeleton druvo-pulse-block druvo-loading-bar" style={{ width: `${w}%` }} />
          ))}
        </div>
        <div className="druvo-loading-rule" />
        {footWidths.map((w, i) => (
          <div key={i} className="druvo-skeleton druvo-pulse-block druvo-loading-bar" style={{ width: `${w}%` }} />
        ))}
      </div>
      <div className="druvo-loading-main">
        <LoadingMark size={128} label="Loading Druvo…" />
      </div>
    </div>
  );
}
