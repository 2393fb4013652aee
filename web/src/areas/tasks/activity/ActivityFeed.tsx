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
    <section data-testid="activity-feed" className="druvo-feed">
      <header className="druvo-feed-head">
        <h3>Activity</h3>
        <span className="druvo-feed-live">
          <span className="druvo-feed-live-dot" /> Live
        </span>
      </header>
      {activities.length === 0 ? (
        <div className="druvo-feed-scroll">
          <Empty className="druvo-feed-empty">
            <span aria-hidden className="druvo-feed-empty-icon">
              ⚡
            </span>
            No recent activity. Agents will appear here when active.
          </Empty>
        </div>
      ) : (
        <WindowedList
          as="ul"
          className="druvo-feed-list"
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
                className="druvo-feed-row"
              >
                <div className="druvo-feed-line">
                  <ActivityIcon name={icon.icon} hue={icon.hue} />
                  <div className="druvo-feed-text">
                    <div>
                      <strong>{activityAgentName(a.agentId, agents)}</strong> <span className="druvo-feed-soft">{a.message}</span>
                    </div>
                    {a.timestamp !== undefined && <div className="druvo-feed-age">{relativeAge(a.timestamp)} ago</div>}
                  </div>
                </div>
                {open && (
                  <div data-testid="activity-details" className="druvo-feed-details">
                    <div className="druvo-feed-detail-head">
                      {a.timestamp !== undefined && <span>{format(a.timestamp, "MMM d, h:mm a")}</span>}
                      <span className="druvo-feed-id">{shortId(a._id)}</span>
                    </div>
                    {a.taskId && (
                      <div>
                        Task: <span className="druvo-feed-task">{shortId(a.taskId)}</span>
                      </div>
                    )}
                    {detail?.kind === "block" && <ExecutionBlockView content={detail.content} />}
                    {detail?.kind === "json" && <pre className="druvo-feed-json">{detail.text}</pre>}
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
