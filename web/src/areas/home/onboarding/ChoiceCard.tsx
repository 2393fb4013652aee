// One provider card of the Configure step.
import { Button } from "../../../frame/design";

export interface ChoiceCardProps {
  icon: string;
  title: string;
  description: string;
  selected: boolean;
  recommended: boolean;
  onSelect(): void;
}

export function ChoiceCard({ icon, title, description, selected, recommended, onSelect }: ChoiceCardProps) {
  return (
    <Button className="onb-choice" selected={selected} aria-pressed={selected} onClick={onSelect}>
      <span className="onb-choice-icon" aria-hidden="true">
        {icon}
      </span>
      <span className="onb-choice-text">
        <span className="onb-choice-title">{title}</span>
        <span className="onb-choice-desc">{description}</span>
      </span>
      {recommended && <span className="onb-badge">Recommended</span>}
    </Button>
  );
}
