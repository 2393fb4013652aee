// A selectable card: a short mark, a title and a description; highlighted when selected.
export function OptionCard({
  selected,
  onClick,
  title,
  description,
  icon,
  recommended = false,
  check = false,
}: {
  selected: boolean;
  onClick(): void;
  title: string;
  description: string;
  icon: string;
  recommended?: boolean;
  /** Shows a check mark while selected. */
  check?: boolean;
}) {
  return (
    <button type="button" className="settings-option-card" aria-pressed={selected} onClick={onClick}>
      <span className="settings-mark" aria-hidden="true">
        {icon}
      </span>
      <span>
        <strong>{title}</strong>
        <small>{description}</small>
      </span>
      {check && selected && (
        <span className="settings-check" aria-hidden="true">
          ✓
        </span>
      )}
      {recommended && <span className="settings-recommended">Recommended</span>}
    </button>
  );
}
