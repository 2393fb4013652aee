// What a tab shows until its page is built.
export function NotBuiltPage({ page, name }: { page: string; name: string }) {
  return (
    <div data-testid="page-not-built" data-page={page} style={{ padding: "1.5rem" }}>
      <h1 style={{ fontSize: 22, margin: "0 0 6px" }}>{name}</h1>
      <p style={{ margin: 0, opacity: 0.7 }}>This page is not built yet.</p>
    </div>
  );
}
