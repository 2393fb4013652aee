import "./page.css";

// What a tab shows until its page is built.
export function NotBuiltPage({ page, name }: { page: string; name: string }) {
  return (
    <div data-testid="page-not-built" data-page={page} className="druvo-not-built">
      <h1>{name}</h1>
      <p>This page is not built yet.</p>
    </div>
  );
}
