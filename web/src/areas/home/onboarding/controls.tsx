// Small controls the wizard's steps share: a switch row and the spinner.
import { Switch } from "../../../frame/design";

/** What a download or guide link says when it cannot be opened and the failure names nothing. */
export const LINK_FAILURE = "Could not open the link";

export function Spinner() {
  return <span className="druvo-spinner" aria-hidden="true" />;
}

export function StepSwitchRow({ label, hint, on, onChange }: { label: string; hint: string; on: boolean; onChange(on: boolean): void }) {
  return (
    <div className="onb-switch-row">
      <div>
        <div className="onb-switch-label">{label}</div>
        <div className="onb-muted">{hint}</div>
      </div>
      <Switch className="onb-switch" checked={on} onChange={onChange} label={label} />
    </div>
  );
}
