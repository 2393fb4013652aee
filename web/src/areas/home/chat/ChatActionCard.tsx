import { Button } from "../../../frame/design";
import { actionCardLook, type ActionCardLook, type ChatAction } from "./model";
import { navigateTo } from "../../../frame/nav";

function Icon({ icon }: { icon: ActionCardLook["icon"] }) {
  const common = { width: 13, height: 13, viewBox: "0 0 16 16", fill: "none", stroke: "currentColor", strokeWidth: 1.6, "aria-hidden": true } as const;
  switch (icon) {
    case "grid":
      return (
        <svg {...common}>
          <rect x="2" y="2" width="5" height="5" rx="1" />
          <rect x="9" y="2" width="5" height="5" rx="1" />
          <rect x="2" y="9" width="5" height="5" rx="1" />
          <rect x="9" y="9" width="5" height="5" rx="1" />
        </svg>
      );
    case "check":
      return (
        <svg {...common}>
          <path d="M3 8.5l3 3 7-7" />
        </svg>
      );
    case "clock":
      return (
        <svg {...common}>
          <circle cx="8" cy="8" r="6" />
          <path d="M8 4.5V8l2.5 1.5" />
        </svg>
      );
    case "bolt":
      return (
        <svg {...common}>
          <path d="M9 1.5L3.5 9H8l-1 5.5L12.5 7H8z" />
        </svg>
      );
  }
}

/** What the service did for an answer, as a small badge; briefs and automations link to their pages. */
export function ChatActionCard({ action }: { action: ChatAction }) {
  const look = actionCardLook(action.type);
  return (
    <div className="chat-action" data-testid="action-card" data-tone={look.tone}>
      <Icon icon={look.icon} />
      <span className="chat-action-text">{action.result}</span>
      {look.link && (
        <Button className="chat-action-link" onClick={() => navigateTo(look.link!.tab)}>
          {look.link.label}
        </Button>
      )}
    </div>
  );
}
