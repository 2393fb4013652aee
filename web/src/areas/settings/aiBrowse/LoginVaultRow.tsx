import { useState } from "react";
import { api, type PublishingAccount, useMutation, useCall } from "../../../frame/backend";
import { Button, askToConfirm } from "../../../frame/design";
import { rowChanged, rowFields, updateArgs, withoutSecrets, type LoginFields } from "./aiBrowseModel";
import { LoginFieldsCells } from "./LoginFieldsCells";

// One login of the vault. Its fields start from the record when the row is
// first shown and are not refilled later; "Save" compares them with the
// current record.
export function LoginVaultRow({ account }: { account: PublishingAccount }) {
  const update = useMutation(api.publishingAccounts.update);
  const remove = useMutation(api.publishingAccounts.remove);
  const [fields, setFields] = useState<LoginFields>(() => rowFields(account));
  const { busy: saving, run: runSave } = useCall();
  const { busy: removing, run: runRemove } = useCall();
  const [deleted, setDeleted] = useState(false);
  const deleting = removing || deleted;
  const changed = rowChanged(fields, account);

  const save = async () => {
    const secrets = [fields.password, fields.totpSeed];
    const saved = await runSave(() => update(updateArgs(account._id, fields)), {
      fallback: "Save failed",
      success: "Saved",
      shown: (m) => withoutSecrets(m, secrets),
    });
    if (saved.ok) setFields((current) => ({ ...current, password: "", totpSeed: "" }));
  };

  const del = async () => {
    if (!(await askToConfirm(`Delete login "${account.label}"? This can't be undone.`))) return;
    // The row goes when the list is pushed again; till then it stays disabled.
    const removed = await runRemove(() => remove({ id: account._id }), { fallback: "Delete failed", success: "Login deleted" });
    if (removed.ok) setDeleted(true);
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
          <Button
            kind={changed ? "primary" : "plain"}
            disabled={!changed || saving}
            title={changed ? "Save changes" : "No changes"}
            onClick={() => void save()}
          >
            {saving ? "…" : "Save"}
          </Button>
          <Button aria-label="Delete login" title="Delete login" disabled={deleting} onClick={() => void del()}>
            ✕
          </Button>
        </div>
      </td>
    </tr>
  );
}
