import { useEffect, useState, type ReactNode } from "react";
import { ConvexReactClient } from "convex/react";
import { ConvexAuthProvider } from "@convex-dev/auth/react";
import type { TokenStorage } from "@convex-dev/auth/react";
import { BACKEND_URL_SETTING, deploymentAddress } from "./backendUrl";
import { clientLogger } from "./clientLogger";
import { ConnectionGate } from "./ConnectionGate";
import { BackendErrorScreen, StartScreen } from "./screens";
import { authTokenStorage, type AuthStore } from "./tokenStorage";

type Props = {
  convexUrl: string;
  /** The desktop shell's store, asked for only when browser storage is unusable. */
  loadDesktopStore: () => Promise<AuthStore>;
  children: ReactNode;
};

type State = { phase: "checking" } | { phase: "error"; message: string } | { phase: "ready"; client: ConvexReactClient };

// Creates the page's one back-end client and wraps the application in the
// sign-in provider and the connection gate.
export function BackendInit({ convexUrl, loadDesktopStore, children }: Props) {
  const [storage] = useState<TokenStorage>(() => authTokenStorage(loadDesktopStore));
  const [state, setState] = useState<State>({ phase: "checking" });

  useEffect(() => {
    if (!convexUrl) {
      setState({ phase: "error", message: `${BACKEND_URL_SETTING} not configured.` });
      return;
    }
    const client = new ConvexReactClient(deploymentAddress(convexUrl), {
      skipConvexDeploymentUrlCheck: true,
      logger: clientLogger(),
    });
    setState({ phase: "ready", client });
    return () => {
      void client.close();
    };
  }, [convexUrl]);

  if (state.phase === "checking") return <StartScreen />;
  if (state.phase === "error") return <BackendErrorScreen message={state.message} />;
  return (
    <ConvexAuthProvider client={state.client} storage={storage}>
      <ConnectionGate>{children}</ConnectionGate>
    </ConvexAuthProvider>
  );
}
