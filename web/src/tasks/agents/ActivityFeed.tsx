import { format } from "date-fns";
import { useState } from "react";
import type { ActivityRecord, Agent } from "../../frame/backend/api";
import { palette, relativeAge, useThemeTokens, WindowedList } from "../../frame/design";
import { hues } from "../hues";
import { ActivityIcon } from "./ActivityIcon";
import { ExecutionBlockView } from "./ExecutionBlockView";
import { activityAgentName, activityDetail, activityIcon, shortId } from "./model";

// A closed row: a line of text and its age.
const ROW_HEIGHT = 51;

/** The organisation's recent activities; a row opens its details. Only the rows in view are drawn. */
export function ActivityFeed({ activities, agents }: { activities: readonly ActivityRecord[]; agents: readonly Agent[] }) {
  const t = useThemeTokens();
  const [openId, setOpenId] = useState<string | null>(null);
  return (
    <section data-testid="activity-feed" style={{ display: "flex", flexDirection: "column", height: "100%" }}>
      <header style={{ display: "flex", alignItems: "center", padding: "0.75rem 1rem", borderBottom: `1px solid ${t.line}` }}>
        <h3 style={{ margin: 0, fontSize: 14 }}>Activity</h3>
        <span style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 4, fontSize: 11, color: t.fgSoft }}>
          <span style={{ width: 6, height: 6, borderRadius: "50%", background: hues.green }} /> Live
        </span>
      </header>
      {activities.length === 0 ? (
        <div style={{ overflowY: "auto", flex: 1 }}>
          <p style={{ padding: "1.5rem 1rem", textAlign: "center", color: t.fgSoft, fontSize: 12 }}>
            <span aria-hidden style={{ display: "block", fontSize: 20 }}>⚡</span>
            No recent activity. Agents will appear here when active.
          </p>
        </div>
      ) : (
        <WindowedList
          as="ul"
          style={{ flex: 1, minHeight: 0 }}
          count={activities.length}
          rowKey={(i) => activities[i]!._id}
          estimateHeight={ROW_HEIGHT}
          renderRow={(i, row) => {
            const a = activities[i]!;
            const icon = activityIcon(a.type);
            const open = openId === a._id;
            const detail = activityDetail(a.metadata);
            return (
              <li
                {...row}
                data-testid="activity-row"
                data-type={a.type}
                aria-expanded={open}
                onClick={() => setOpenId(open ? null : a._id)}
                style={{ ...row.style, padding: "8px 1rem", borderBottom: `1px solid ${t.lineSoft}`, cursor: "pointer", fontSize: 12 }}
              >
                <div style={{ display: "flex", gap: 8 }}>
                  <ActivityIcon name={icon.icon} color={hues[icon.hue]} />
                  <div style={{ minWidth: 0 }}>
                    <div>
                      <strong>{activityAgentName(a.agentId, agents)}</strong> <span style={{ color: t.fgSoft }}>{a.message}</span>
                    </div>
                    {a.timestamp !== undefined && <div style={{ color: t.fgMuted, fontSize: 11 }}>{relativeAge(a.timestamp)} ago</div>}
                  </div>
                </div>
                {open && (
                  <div data-testid="activity-details" style={{ marginTop: 6, paddingLeft: 22, fontSize: 11, color: t.fgSoft }}>
                    <div style={{ display: "flex" }}>
                      {a.timestamp !== undefined && <span>{format(a.timestamp, "MMM d, h:mm a")}</span>}
                      <span style={{ marginLeft: "auto", fontFamily: palette.mono }}>{shortId(a._id)}</span>
                    </div>
                    {a.taskId && (
                      <div>
                        Task: <span style={{ fontFamily: palette.mono, color: hues.orange }}>{shortId(a.taskId)}</span>
                      </div>
                    )}
                    {detail?.kind === "block" && <ExecutionBlockView content={detail.content} />}
                    {detail?.kind === "json" && (
                      <pre style={{ margin: "6px 0 0", padding: 6, fontFamily: palette.mono, fontSize: 10, whiteSpace: "pre-wrap", wordBreak: "break-word", background: t.bgDeep, borderRadius: 4 }}>{detail.text}</pre>
                    )}
                  </div>
                )}
              </li>
            );
          }}
        />
      )}
    </section>
  );
}
