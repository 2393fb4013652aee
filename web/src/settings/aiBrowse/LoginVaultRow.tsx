import { useState } from "react";
import { toast } from "sonner";
import { api, type PublishingAccount } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";
import { callMessage } from "../../frame/backend/callMessage";
import {
  rowChanged,
  rowFields,
  updateArgs,
  withoutSecrets,
  type LoginFields,
} from "./aiBrowseModel";
import { LoginFieldsCells } from "./LoginFieldsCells";

// One login of the vault. Its fields start from the record when the row is
// first shown and are not refilled later; "Save" compares them with the
// current record.
export function LoginVaultRow({ account }: { account: PublishingAccount }) {
  const update = useMutation(api.publishingAccounts.update);
  const remove = useMutation(api.publishingAccounts.remove);
  const [fields, setFields] = useState<LoginFields>(() => rowFields(account));
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const changed = rowChanged(fields, account);

  const save = async () => {
    setSaving(true);
    try {
      await update(updateArgs(account._id, fields));
      toast.success("Saved");
      setFields((current) => ({ ...current, password: "", totpSeed: "" }));
    } catch (error) {
      toast.error(
        withoutSecrets(callMessage(error, "Save failed"), [
          fields.password,
          fields.totpSeed,
        ]),
      );
    } finally {
      setSaving(false);
    }
  };

  const del = async () => {
    if (
      !window.confirm(`Delete login "${account.label}"? This can't be undone.`)
    )
      return;
    setDeleting(true);
    try {
      await remove({ id: account._id });
      // The row goes when the list is pushed again.
      toast.success("Login deleted");
    } catch (error) {
      toast.error(callMessage(error, "Delete failed"));
      setDeleting(false);
    }
  };

  return (
    <tr aria-label={account.label}>
      <LoginFieldsCells
        fields={fields}
        onChange={setFields}
        names={account.label}
        placeholders={{
          label: "",
          domain: "",
          username: "",
          password: account.hasPassword ? "•••• set" : "password",
          totpSeed: account.hasTotp ? "•••• set" : "optional",
        }}
      />
      <td>
        <div className="ai-browse-row-actions">
          <button
            type="button"
            className="settings-button"
            data-primary={changed}
            disabled={!changed || saving}
            title={changed ? "Save changes" : "No changes"}
            onClick={() => void save()}
          >
            {saving ? "…" : "Save"}
          </button>
          <button
            type="button"
            className="settings-button"
            aria-label="Delete login"
            title="Delete login"
            disabled={deleting}
            onClick={() => void del()}
          >
            ✕
          </button>
        </div>
      </td>
    </tr>
  );
}
