// What a settings tab shows until its panel is built.
export function NotBuiltTab({ tab, label }: { tab: string; label: string }) {
  return (
    <section className="settings-section" data-testid="settings-tab-not-built" data-tab={tab}>
      <h2>{label}</h2>
      <p className="settings-muted">This section is not built yet.</p>
    </section>
  );
}
