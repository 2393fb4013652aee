import { api, type Approval, runCall, useMutation } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { failedCall } from "./failed";

/** The pending approvals beside the in-flight list, each decided in one click. */
export function DeviceApprovals({ approvals }: { approvals: readonly Approval[] }) {
  const nav = usePageNav();
  const approve = useMutation(api.approvals.approve);
  const respond = useMutation(api.approvals.respond);

  return (
    <section aria-label="Approvals" className="dv-panel dv-approvals">
      <div className="dv-list-head">
        <h2>Approvals</h2>
        {approvals.length > 0 && <span className="dv-small dv-muted">{approvals.length} pending</span>}
      </div>
      {approvals.length === 0 ? (
        <div className="dv-text dv-muted">Nothing waiting for sign-off.</div>
      ) : (
        <ul className="dv-list dv-stack">
          {approvals.map((a) => (
            <li key={a._id} data-testid="device-approval" className="dv-list-item">
              <div className="dv-approval-title">🛑 {a.title}</div>
              <div className="dv-approval-text">{a.description || a.reason || "Approval requested"}</div>
              <div className="dv-buttons">
                <Button emphasis="soft" kind="quiet" onClick={() => void runCall(() => approve({ id: a._id }), failedCall("Approved"))}>
                  Approve
                </Button>
                <Button emphasis="soft" kind="quiet" onClick={() => void runCall(() => respond({ id: a._id, status: "rejected" }), failedCall("Rejected"))}>
                  Reject
                </Button>
                <Button emphasis="soft" kind="quiet" onClick={() => a.taskId && nav.openTask(a.taskId)}>
                  Keep planning
                </Button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
