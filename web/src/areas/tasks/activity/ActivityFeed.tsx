import { format } from "date-fns";
import { useState } from "react";
import type { ActivityRecord, Agent } from "../../../frame/backend";
import { Empty, relativeAge, WindowedList } from "../../../frame/design";
import { ActivityIcon } from "./ActivityIcon";
import { ExecutionBlockView } from "./ExecutionBlockView";
import { activityAgentName, activityDetail, activityIcon, shortId } from "./model";
import "./agents.css";

// A closed row: a line of text and its age.
const ROW_HEIGHT = 51;

/** The organisation's recent activities; a row opens its details. Only the rows in view are drawn. */
export function ActivityFeed({ activities, agents }: { activities: readonly ActivityRecord[]; agents: readonly Agent[] }) {
  const [openId, setOpenId] = useState<string | null>(null);
  return (
    <section data-testid="activity-feed" className="act-feed">
      <header className="act-feed-head">
        <h3>Activity</h3>
        <span className="act-feed-live">
          <span className="act-feed-live-dot" /> Live
        </span>
      </header>
      {activities.length === 0 ? (
        <div className="act-feed-scroll">
          <Empty className="act-feed-empty">
            <span aria-hidden className="act-feed-empty-icon">
              ⚡
            </span>
            No recent activity. Agents will appear here when active.
          </Empty>
        </div>
      ) : (
        <WindowedList
          as="ul"
          className="act-feed-list"
          count={activities.length}
          rowKey={(i) => activities[i]!._id}
          estimateHeight={ROW_HEIGHT}
          renderRow={(i, row) => {
            const a = activities[i]!;
            const icon = activityIcon(a.type);
            const open = openId === a._id;
            const detail = activityDetail(a.metadata);
            return (
              // eslint-disable-next-line jsx-a11y/role-supports-aria-props -- a known fault: the open state wants a control of its own inside the row
              <li
                {...row}
                data-testid="activity-row"
                data-type={a.type}
                aria-expanded={open}
                onClick={() => setOpenId(open ? null : a._id)}
                className="act-feed-row"
              >
                <div className="act-feed-line">
                  <ActivityIcon name={icon.icon} hue={icon.hue} />
                  <div className="act-feed-text">
                    <div>
                      <strong>{activityAgentName(a.agentId, agents)}</strong> <span className="act-feed-soft">{a.message}</span>
                    </div>
                    {a.timestamp !== undefined && <div className="act-feed-age">{relativeAge(a.timestamp)} ago</div>}
                  </div>
                </div>
                {open && (
                  <div data-testid="activity-details" className="act-feed-details">
                    <div className="act-feed-detail-head">
                      {a.timestamp !== undefined && <span>{format(a.timestamp, "MMM d, h:mm a")}</span>}
                      <span className="act-feed-id">{shortId(a._id)}</span>
                    </div>
                    {a.taskId && (
                      <div>
                        Task: <span className="act-feed-task">{shortId(a.taskId)}</span>
                      </div>
                    )}
                    {detail?.kind === "block" && <ExecutionBlockView content={detail.content} />}
                    {detail?.kind === "json" && <pre className="act-feed-json">{detail.text}</pre>}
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
