import type { ActivityIconName } from "./model";
import "./agents.css";

const paths: Record<ActivityIconName, string> = {
  play: "M5 3l8 5-8 5z",
  check: "M3 8.5l3 3 7-7",
  plus: "M8 3v10M3 8h10",
  person: "M8 8a2.5 2.5 0 100-5 2.5 2.5 0 000 5zM3 14c0-3 2.2-4.5 5-4.5s5 1.5 5 4.5",
  bubble: "M2 4h12v7H6l-3 3v-3H2zM5.5 7.5h.01M8 7.5h.01M10.5 7.5h.01",
  cog: "M8 10a2 2 0 100-4 2 2 0 000 4zM8 1.5v2M8 12.5v2M1.5 8h2M12.5 8h2M3.4 3.4l1.4 1.4M11.2 11.2l1.4 1.4M3.4 12.6l1.4-1.4M11.2 4.8l1.4-1.4",
  warning: "M8 2l6.5 12h-13zM8 6.5v3.5M8 12h.01",
  arrowRight: "M2 8h11M9 4l4 4-4 4",
  cycle: "M13 5.5A5.5 5.5 0 003 6M3 2.5V6h3.5M3 10.5A5.5 5.5 0 0013 10M13 13.5V10H9.5",
  undo: "M5 4L2 7l3 3M2 7h8a4 4 0 010 8H7",
};

/** The icon of an activity kind, drawn in the named hue. */
export function ActivityIcon({ name, hue }: { name: ActivityIconName; hue: string }) {
  const filled = name === "play";
  return (
    <svg data-testid="activity-icon" data-icon={name} data-hue={hue} className="act-activity-icon" width="14" height="14" viewBox="0 0 16 16" aria-hidden>
      <path d={paths[name]} fill={filled ? "currentColor" : "none"} stroke="currentColor" strokeWidth="1.6" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}
