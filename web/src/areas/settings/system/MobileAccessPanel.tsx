import { useState } from "react";
import { api, type CreatedMobileToken, type MobileToken, callMessage, useMutation, useQuery } from "../../../frame/backend";
import { Button, TextField, useFlash, askToConfirm } from "../../../frame/design";
import { mobileApiBase } from "../publicUrls";
import {
  activeTokens,
  COPY_FAILED,
  exampleCalls,
  formatTokenAge,
  LABEL_ERROR,
  LABEL_LIMIT,
  MOBILE_TOKEN_PREFIX,
  revokedTokens,
  revokeQuestion,
} from "./mobileAccessModel";

const COPIED_FOR_MS = 2000;

/** What a failed call says: its message, or its text form. */
const accessFailureMessage = (error: unknown) => callMessage(error, String(error));

/**
 * The token just made, shown once. It lives only in this box's parent's
 * memory: never stored, logged or asked for again.
 */
function NewTokenBox({ token, error, onCopyFailed, onDismiss }: { token: CreatedMobileToken; error: string | null; onCopyFailed(): void; onDismiss(): void }) {
  const [copied, flash] = useFlash<boolean>(COPIED_FOR_MS);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(token.plaintext);
      flash(true);
    } catch {
      onCopyFailed();
    }
  };
  return (
    <div className="mobile-new-token" role="region" aria-label="New token">
      <strong>⚠ Copy this now — it won&apos;t be shown again</strong>
      <div className="settings-row">
        <code className="mobile-token-text" data-testid="new-mobile-token">
          {token.plaintext}
        </code>
        <Button onClick={() => void copy()}>{copied ? "Copied ✓" : "Copy"}</Button>
      </div>
      <p>
        For: <strong>{token.label}</strong>
      </p>
      <Button onClick={onDismiss}>I&apos;ve saved it — dismiss</Button>
      {error && (
        <p className="mobile-error" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}

function TokenRow({ token, now, onRevoke }: { token: MobileToken; now: number; onRevoke?(): void }) {
  return (
    <li className="mobile-token-row">
      <div>
        <strong>{token.label}</strong> <code className="settings-code">{token.tokenPrefix}…</code>
        <p className="settings-muted">
          {token.revokedAt !== undefined
            ? `revoked ${formatTokenAge(token.revokedAt, now)}`
            : `Created ${formatTokenAge(token.createdAt, now)} · Last used ${formatTokenAge(token.lastUsedAt, now)}`}
        </p>
      </div>
      {onRevoke && (
        <Button className="mobile-revoke" onClick={onRevoke}>
          Revoke
        </Button>
      )}
    </li>
  );
}

/** Personal access tokens for the iOS app and other outside clients of the mobile interface. */
export function MobileAccessPanel() {
  const tokens = useQuery(api.mobileAuth.listTokens, {});
  const createToken = useMutation(api.mobileAuth.createToken);
  const revokeToken = useMutation(api.mobileAuth.revokeToken);
  const [label, setLabel] = useState("");
  const [generating, setGenerating] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [created, setCreated] = useState<CreatedMobileToken | null>(null);

  const generate = async () => {
    const trimmed = label.trim();
    if (trimmed === "") {
      setError(LABEL_ERROR);
      return;
    }
    setGenerating(true);
    setError(null);
    try {
      const answer = await createToken({ label: trimmed });
      setCreated({ plaintext: answer.plaintext, label: answer.label });
      setLabel("");
    } catch (e) {
      setError(accessFailureMessage(e));
    } finally {
      setGenerating(false);
    }
  };

  const revoke = async (token: MobileToken) => {
    if (!(await askToConfirm(revokeQuestion(token.label)))) return;
    try {
      await revokeToken({ id: token._id });
    } catch (e) {
      setError(accessFailureMessage(e));
    }
  };

  const now = Date.now();
  const apiBase = mobileApiBase();
  const active = tokens ? activeTokens(tokens) : [];
  const revoked = tokens ? revokedTokens(tokens) : [];
  return (
    <section className="settings-section" aria-labelledby="mobile-heading">
      <div className="settings-row">
        <h2 id="mobile-heading">Mobile Access</h2>
        <span className="settings-badge" data-tone="none">
          Beta
        </span>
      </div>
      <p className="settings-lead">Two ways to log into Druvo from iOS / external clients:</p>
      <ul className="mobile-ways">
        <li>
          <strong>Recommended — email &amp; password.</strong> Open the iOS app, type your Druvo email + password (same as web). The app calls{" "}
          <code className="settings-code">POST /api/mobile/auth/login</code> which verifies via the same Password provider as the web, then auto-mints a token.
          No copy-paste.
        </li>
        <li>
          <strong>Manual token (below).</strong> For CI, scripts, or testing — generate a token here, paste it where you need it.
        </li>
      </ul>
      <p className="settings-muted">Either way, tokens are scoped to your user and org and you can revoke them any time.</p>

      {created ? (
        <NewTokenBox
          token={created}
          error={error}
          onCopyFailed={() => setError(COPY_FAILED)}
          onDismiss={() => {
            setCreated(null);
            setError(null);
          }}
        />
      ) : (
        <div className="settings-field">
          <label className="settings-label" htmlFor="mobile-label">
            Device label
          </label>
          <div className="settings-row">
            <TextField
              hideLabel
              label="Device label"
              id="mobile-label"
              fieldClassName="mobile-label"
              maxLength={LABEL_LIMIT}
              placeholder="e.g. iPhone 16 Pro · Personal iPad · Test device"
              value={label}
              onChange={(e) => {
                setLabel(e.target.value);
                setError(null);
              }}
              // Enter reaches the label check even while the button is disabled.
              onKeyDown={(e) => {
                if (e.key !== "Enter") return;
                e.preventDefault();
                if (!generating) void generate();
              }}
            />
            <Button kind="primary" disabled={generating || label.trim() === ""} onClick={() => void generate()}>
              {generating ? "Generating…" : "Generate token"}
            </Button>
          </div>
          {error && (
            <p className="mobile-error" role="alert">
              {error}
            </p>
          )}
        </div>
      )}

      {tokens === undefined ? (
        <p className="settings-muted">Loading tokens…</p>
      ) : (
        active.length === 0 && !created && <p className="settings-muted">No active tokens yet — generate one above to use the iOS app.</p>
      )}
      {active.length > 0 && (
        <>
          <h3>Active tokens</h3>
          <ul className="mobile-token-list" aria-label="Active tokens">
            {active.map((t) => (
              <TokenRow key={t._id} token={t} now={now} onRevoke={() => void revoke(t)} />
            ))}
          </ul>
        </>
      )}
      {revoked.length > 0 && (
        <details className="mobile-details">
          <summary>Revoked ({revoked.length})</summary>
          <ul className="mobile-token-list" aria-label="Revoked tokens">
            {revoked.map((t) => (
              <TokenRow key={t._id} token={t} now={now} />
            ))}
          </ul>
        </details>
      )}
      <details className="mobile-details">
        <summary>API base + example call</summary>
        <p>
          Base URL: <code className="settings-code">{apiBase}</code>
        </p>
        <p>
          Auth header: <code className="settings-code">Authorization: Bearer {MOBILE_TOKEN_PREFIX}…</code>
        </p>
        <pre className="mobile-example">{exampleCalls(apiBase)}</pre>
      </details>
    </section>
  );
}
