import { useState } from "react";
import { toast } from "sonner";
import { api, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { createArgs, emptyLogin, loginsCount, withoutSecrets, type LoginFields } from "./aiBrowseModel";
import { LoginFieldsCells } from "./LoginFieldsCells";
import { LoginVaultRow } from "./LoginVaultRow";

// The organisation's logins for the publishing sites, with the add row.
export function LoginVaultPanel() {
  const accounts = useQuery(api.publishingAccounts.list, {});
  const create = useMutation(api.publishingAccounts.create);
  const [adding, setAdding] = useState<LoginFields>(emptyLogin);
  const { run } = useCall();

  const add = async () => {
    const checked = createArgs(adding);
    if (!checked.ok) {
      toast.error(checked.error);
      return;
    }
    const secrets = [adding.password, adding.totpSeed];
    const added = await run(() => create(checked.value), { fallback: "Failed to add login", success: "Login added", shown: (m) => withoutSecrets(m, secrets) });
    if (added.ok) setAdding(emptyLogin);
  };

  return (
    <section className="settings-section" aria-labelledby="ai-browse-vault-heading">
      <div className="settings-row settings-spread">
        <h2 id="ai-browse-vault-heading">Login vault</h2>
        <span className="settings-muted" data-testid="logins-count">
          {loginsCount(accounts?.length ?? 0)}
        </span>
      </div>
      <p className="settings-lead">
        Domain · email/username · password for each site the agent publishes to. Passwords are stored for your org and never shown again after saving — leave
        the password blank when editing to keep the current one.
        <br />
        Passwordless sites (Medium, Substack magic-link, etc.) need no password — leave it blank and the agent signs in with the emailed code, which you approve
        once at first publish.
      </p>
      <div className="ai-browse-scroll">
        <table className="settings-table ai-browse-vault">
          <thead>
            <tr>
              <th>Label</th>
              <th>Domain</th>
              <th>Email / Username</th>
              <th>Password</th>
              <th>2FA seed</th>
              <th>Platform</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {accounts === undefined ? (
              <tr>
                <td colSpan={7} className="settings-muted">
                  Loading…
                </td>
              </tr>
            ) : accounts.length === 0 ? (
              <tr>
                <td colSpan={7} className="settings-muted">
                  No logins yet — add your first below.
                </td>
              </tr>
            ) : (
              accounts.map((account) => <LoginVaultRow key={account._id} account={account} />)
            )}
            <tr className="ai-browse-add-row" aria-label="Add a login">
              <LoginFieldsCells
                fields={adding}
                onChange={setAdding}
                names="New login"
                placeholders={{
                  label: "My Medium",
                  domain: "medium.com",
                  username: "you@example.com",
                  password: "password (blank if email-code)",
                  totpSeed: "optional",
                }}
              />
              <td>
                <Button busyLabel="Adding…" run={add} kind="primary">
                  + Add
                </Button>
              </td>
            </tr>
          </tbody>
        </table>
      </div>
      <p className="settings-muted ai-browse-lock">🔒 Credentials are stored for your organisation and are never returned to this page after saving.</p>
    </section>
  );
}
