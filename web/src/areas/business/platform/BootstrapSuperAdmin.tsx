// Grants the super-admin flag to an existing user, found by the whole e-mail address.
import { useState } from "react";
import { api, runCall, useMutation, useOneShotQuery } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import "../team/team.css";
import { bootstrapAddress, bootstrapMatch } from "./platformModel";

type State = { kind: "idle" } | { kind: "busy" } | { kind: "granted" } | { kind: "failed"; message: string };

const notFound = "No user found with that email. They must sign in once before being granted access.";

export function BootstrapSuperAdmin() {
  const lookUp = useOneShotQuery();
  const grant = useMutation(api.superAdmin.grantSuperAdmin);
  const [email, setEmail] = useState("");
  const [state, setState] = useState<State>({ kind: "idle" });

  const run = async () => {
    setState({ kind: "busy" });
    const address = bootstrapAddress(email);
    // The outcome is the form's own line, not a toast.
    const granted = await runCall(
      async () => {
        const user = bootstrapMatch(await lookUp(api.superAdmin.listAllUsers, { search: address }), address);
        if (user) await grant({ userId: user._id });
        return user !== null;
      },
      { fallback: "Failed to grant super admin access.", quiet: true },
    );
    if (!granted.ok) setState({ kind: "failed", message: granted.message });
    else if (!granted.value) setState({ kind: "failed", message: notFound });
    else {
      setState({ kind: "granted" });
      setEmail("");
    }
  };

  return (
    <div className="tm-card tm-grant">
      <h3>Bootstrap Super Admin</h3>
      <div className="tm-muted">
        Grant super admin access to an existing user by email. For initial setup, use the Convex dashboard to run the internal mutation.
      </div>
      <div className="tm-row-wide">
        <TextField
          label="Email of the user"
          hideLabel
          fieldClassName="tm-wide-field"
          type="email"
          placeholder="admin@company.com"
          value={email}
          onChange={(e) => {
            setEmail(e.target.value);
            setState({ kind: "idle" });
          }}
        />
        <Button className="tm-primary" disabled={email === ""} busy={state.kind === "busy"} onClick={() => void run()}>
          Grant Access
        </Button>
      </div>
      {state.kind === "granted" && (
        <div role="status" className="tm-ok">
          Super admin access granted.
        </div>
      )}
      {state.kind === "failed" && (
        <div role="alert" className="tm-error">
          {state.message}
        </div>
      )}
      <code className="tm-command">{`npx convex run superAdmin:setSuperAdminBootstrap '{"email":"admin@company.com"}'`}</code>
    </div>
  );
}
