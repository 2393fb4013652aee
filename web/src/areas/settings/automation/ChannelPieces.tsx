import type { NotificationChannel, NotificationFilters } from "../../../frame/backend";
import { Button, TextField, Checkbox } from "../../../frame/design";
import { deliveryFooter, filterRows } from "./alertChannelsModel";
import type { LineMessage } from "./useAlertChannels";

// Parts both alert channel sections draw: the message line, the filter
// boxes, a write-only credential field and the delivery footer.

export function MessageLine({ message }: { message: LineMessage | null }) {
  if (!message) return null;
  return (
    <p className="alert-message" data-type={message.type} role={message.type === "error" ? "alert" : "status"}>
      {message.text}
    </p>
  );
}

export function FilterChecks({ filters, onChange }: { filters: NotificationFilters; onChange(next: NotificationFilters): void }) {
  return (
    <fieldset className="alert-filters">
      <legend className="settings-label">Notification Filters</legend>
      {filterRows.map((row) => (
        <Checkbox
          key={row.key}
          className="settings-row"
          checked={filters[row.key]}
          onChange={(checked) => onChange({ ...filters, [row.key]: checked })}
          label={row.label}
        />
      ))}
    </fieldset>
  );
}

/**
 * A credential: masked, always starting empty. When one is stored the
 * placeholder says so, an empty field keeps it, and "Remove" clears it with
 * the next save.
 */
export function SecretField({
  label,
  value,
  onChange,
  placeholder,
  stored,
  removed,
  onRemove,
}: {
  label: string;
  value: string;
  onChange(value: string): void;
  placeholder: string;
  stored: boolean;
  removed: boolean;
  onRemove(remove: boolean): void;
}) {
  const shown = removed ? "Removed when you save" : stored ? "Stored — leave empty to keep it" : placeholder;
  return (
    <div className="settings-row">
      <TextField
        hideLabel
        fieldClassName="alert-input"
        type="password"
        label={label}
        autoComplete="off"
        placeholder={shown}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
      {stored && (
        <Button aria-label={`${removed ? "Keep" : "Remove"} stored ${label}`} onClick={() => onRemove(!removed)}>
          {removed ? "Keep" : "Remove"}
        </Button>
      )}
    </div>
  );
}

export function DeliveryStatus({ record, now }: { record: NotificationChannel | undefined; now: number }) {
  const footer = deliveryFooter(record, now);
  return (
    <span className="alert-delivery">
      {footer.delivered && <span>{footer.delivered}</span>}
      {footer.errors && <span className="alert-errors">{footer.errors}</span>}
      {footer.none && <span className="settings-muted">No deliveries yet</span>}
    </span>
  );
}
