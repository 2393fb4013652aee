// The application's start-up (back-end connection, sign-in, shell) mounts
// here; until it does, the page says plainly what it is.
export function App() {
  return (
    <main style={{ fontFamily: "system-ui, sans-serif", padding: "2rem" }}>
      <h1>Druvo</h1>
      <p data-testid="frame-status">The workspace interface is not built yet.</p>
    </main>
  );
}
