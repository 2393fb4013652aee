import { api } from "./frame/backend/api";
import { useAuthActions, useBackendAuth, useQuery, skip } from "./frame/backend/hooks";
import { SignInPage } from "./frame/auth/SignInPage";
import { LoadingMark } from "./frame/boot/LoadingMark";

// The frame's stand-in for the application shell: a loading screen while the
// sign-in state loads, the sign-in page when signed out, and who is signed in
// otherwise. The application shell takes this place when it is built.
export function App() {
  const { isLoading, isAuthenticated } = useBackendAuth();
  const me = useQuery(api.users.me, isAuthenticated ? {} : skip);
  const { signOut } = useAuthActions();

  if (isLoading) {
    return (
      <div style={{ minHeight: "100vh", display: "flex", alignItems: "center", justifyContent: "center" }}>
        <LoadingMark size={96} />
      </div>
    );
  }
  if (!isAuthenticated) return <SignInPage />;
  return (
    <main data-druvo-shell="1" style={{ padding: "2rem" }}>
      <h1>Druvo</h1>
      <p data-testid="signed-in-user">
        {me === undefined ? "Loading your workspace…" : me === null ? "Signed in" : `Signed in as ${me.name ?? me.email ?? ""}`}
      </p>
      {me?.organization && <p data-testid="signed-in-org">{me.organization.name}</p>}
      <button type="button" className="druvo-button" onClick={() => void signOut()}>
        Sign out
      </button>
    </main>
  );
}
