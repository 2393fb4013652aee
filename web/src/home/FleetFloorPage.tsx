import { useMemo } from "react";
import { api } from "../frame/backend/api";
import { useQuery } from "../frame/backend/hooks";
import { NotBuiltPage } from "../frame/page/NotBuiltPage";
import { buildNeedsYouItems } from "./needsYou";

// The fleet floor. Not built yet; it lists what waits for the user so the
// list can be seen.
export default function FleetFloorPage() {
  const approvals = useQuery(api.approvals.listPending, {});
  const tasks = useQuery(api.tasks.list, {});
  const devices = useQuery(api.devices.listConnected, {});
  const needsYou = useMemo(() => buildNeedsYouItems(approvals, tasks, devices), [approvals, tasks, devices]);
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
