import type { PendingOAuth } from "./useIntegrationsHub";
import { Button } from "../../../frame/design";

// Shown while a card waits for its OAuth flow in the popup or the browser.
export function OAuthWaitingBanner({ pending, onFinish, onReopen, onCancel }: { pending: PendingOAuth; onFinish(): void; onReopen(): void; onCancel(): void }) {
  const { card, linking } = pending;
  return (
    <div className="hub-oauth-banner" role="status" data-testid="hub-oauth-banner">
      <span className="hub-spinner" aria-hidden="true" />
      <div>
        <strong>Waiting for {card.name} authorization.</strong>
        <p>
          Finish the OAuth flow in the popup window, then come back here and click <strong>Finish setup</strong>. If you closed the popup by accident, click{" "}
          <button type="button" className="settings-link" onClick={onReopen}>
            reopen it
          </button>
          .
        </p>
      </div>
      <div className="settings-actions">
        <Button kind="primary" disabled={linking} onClick={onFinish}>
          {linking ? "Linking…" : "Finish setup"}
        </Button>
        <Button disabled={linking} onClick={onCancel}>
          Cancel
        </Button>
      </div>
    </div>
  );
}
