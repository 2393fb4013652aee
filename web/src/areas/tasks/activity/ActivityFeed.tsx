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
              // A click anywhere on the row opens or closes it; its button is the same switch for the keyboard.
              // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-noninteractive-element-interactions -- the row's click mirrors its button
              <li
                {...row}
                data-testid="activity-row"
                data-type={a.type}
                data-composite-card
                onClick={() => setOpenId(open ? null : a._id)}
                className="act-feed-row"
              >
                <div className="act-feed-line">
                  <ActivityIcon name={icon.icon} hue={icon.hue} />
                  <div className="act-feed-text">
                    <div>
                      {/* Its press reaches the row's own click. */}
                      <button type="button" data-testid="activity-toggle" aria-expanded={open} className="druvo-card-open">
                        <strong>{activityAgentName(a.agentId, agents)}</strong> <span className="act-feed-soft">{a.message}</span>
                      </button>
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
