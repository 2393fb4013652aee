import { toast } from "sonner";
import { api, type Approval } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { useThemeTokens } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav/pageNav";
import { Button } from "../projects/ui";
import { failedText } from "./failed";

/** The pending approvals beside the in-flight list, each decided in one click. */
export function DeviceApprovals({ approvals }: { approvals: readonly Approval[] }) {
  const t = useThemeTokens();
  const nav = usePageNav();
  const approve = useMutation(api.approvals.approve);
  const respond = useMutation(api.approvals.respond);

  const act = async (call: () => Promise<unknown>, done: string) => {
    try {
      await call();
      toast.success(done);
    } catch (e) {
      toast.error(failedText(e));
    }
  };

  return (
    <section aria-label="Approvals" style={{ flex: "1 1 280px", minWidth: 0, border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft }}>
      <div style={{ display: "flex", gap: 8, alignItems: "baseline", marginBottom: 8 }}>
        <h2 style={{ margin: 0, fontSize: 14 }}>Approvals</h2>
        {approvals.length > 0 && <span style={{ fontSize: 12, color: t.fgMuted }}>{approvals.length} pending</span>}
      </div>
      {approvals.length === 0 ? (
        <div style={{ fontSize: 13, color: t.fgMuted }}>Nothing waiting for sign-off.</div>
      ) : (
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "grid", gap: 8 }}>
          {approvals.map((a) => (
            <li key={a._id} data-testid="device-approval" style={{ borderTop: `1px solid ${t.lineSoft}`, paddingTop: 6 }}>
              <div style={{ fontSize: 13, fontWeight: 600 }}>🛑 {a.title}</div>
              <div style={{ fontSize: 12, color: t.fgMuted, margin: "2px 0 6px" }}>{a.description || a.reason || "Approval requested"}</div>
              <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
                <Button kind="quiet" onClick={() => void act(() => approve({ id: a._id }), "Approved")}>
                  Approve
                </Button>
                <Button kind="quiet" onClick={() => void act(() => respond({ id: a._id, status: "rejected" }), "Rejected")}>
                  Reject
                </Button>
                <Button kind="quiet" onClick={() => a.taskId && nav.openTask(a.taskId)}>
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
