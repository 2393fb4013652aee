import { NotBuiltPage } from "../frame/page/NotBuiltPage";
import type { FleetFloorPageProps } from "./pageProps";

// The fleet floor. Not built yet; it lists what waits for the user so the
// shell's list can be seen.
export function FleetFloorPage({ needsYou }: FleetFloorPageProps) {
  return (
    <div>
      <NotBuiltPage page="swarm" name="Agent Fleet" />
      <ul data-testid="needs-you" style={{ margin: "0 1.5rem" }}>
        {needsYou.map((item) => (
          <li key={`${item.kind}:${item.id}`} data-kind={item.kind}>
            {item.title} — {item.subtitle}
          </li>
        ))}
      </ul>
    </div>
  );
}
