// Grants the super-admin flag to an existing user, found by the whole e-mail address.
import { useState } from "react";
import { api } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useOneShotQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import { input, primary } from "../team/tableStyles";
import { card, muted } from "../usage/ui";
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
    try {
      const user = bootstrapMatch(await lookUp(api.superAdmin.listAllUsers, { search: address }), address);
      if (!user) {
        setState({ kind: "failed", message: notFound });
        return;
      }
      await grant({ userId: user._id });
      setState({ kind: "granted" });
      setEmail("");
    } catch (e) {
      setState({ kind: "failed", message: callMessage(e, "Failed to grant super admin access.") });
    }
  };

  return (
    <div style={{ ...card, display: "grid", gap: 12, maxWidth: 620 }}>
      <h3 style={{ margin: 0, fontSize: 15 }}>Bootstrap Super Admin</h3>
      <div style={muted}>Grant super admin access to an existing user by email. For initial setup, use the Convex dashboard to run the internal mutation.</div>
      <div style={{ display: "flex", gap: 8 }}>
        <input
          style={{ ...input, flex: 1 }}
          type="email"
          aria-label="Email of the user"
          placeholder="admin@company.com"
          value={email}
          onChange={(e) => {
            setEmail(e.target.value);
            setState({ kind: "idle" });
          }}
        />
        <button type="button" style={primary} disabled={email === "" || state.kind === "busy"} onClick={() => void run()}>Grant Access</button>
      </div>
      {state.kind === "granted" && <div role="status" style={{ color: palette.emerald, fontSize: 13 }}>Super admin access granted.</div>}
      {state.kind === "failed" && <div role="alert" style={{ color: palette.coral, fontSize: 13 }}>{state.message}</div>}
      <code style={{ fontSize: 12, padding: 8, borderRadius: 8, background: themeVar("bgDeep"), overflowX: "auto", whiteSpace: "nowrap" }}>
        {`npx convex run superAdmin:setSuperAdminBootstrap '{"email":"admin@company.com"}'`}
      </code>
    </div>
  );
}
