import type { ThemeTokens } from "../../../frame/design";
import { canCreateEntry, knowledgeDomains, knowledgeTypes, type EntryForm as Form } from "./model";

export function EntryForm({ t, form, onChange, onCancel, onSubmit }: {
  t: ThemeTokens;
  form: Form;
  onChange: (f: Form) => void;
  onCancel: () => void;
  onSubmit: () => void;
}) {
  const set = <K extends keyof Form>(key: K, value: Form[K]) => onChange({ ...form, [key]: value });
  const field = { background: t.bg, color: t.fg, border: `1px solid ${t.line}` };
  return (
    <form
      className="kn-detail kn-form"
      aria-label="New Entry"
      style={{ border: `1px solid ${t.line}`, background: t.bg }}
      onSubmit={(e) => {
        e.preventDefault();
        if (canCreateEntry(form)) onSubmit();
      }}
    >
      <header className="kn-detail-head">
        <h2>New Entry</h2>
        <button type="button" className="kn-icon-button" aria-label="Close" title="Close" onClick={onCancel}>✕</button>
      </header>
      <fieldset className="kn-types">
        <legend>Type</legend>
        {knowledgeTypes.map((k) => (
          <button
            key={k.type}
            type="button"
            aria-pressed={form.type === k.type}
            className="kn-chip-button"
            style={{ border: `1px solid ${form.type === k.type ? t.fg : t.line}`, background: form.type === k.type ? t.bgSoft : t.bg, color: t.fg }}
            onClick={() => set("type", k.type)}
          >
            <span aria-hidden>{k.icon}</span> {k.label}
          </button>
        ))}
      </fieldset>
      <label>Title<input style={field} value={form.title} placeholder="Entry title" onChange={(e) => set("title", e.target.value)} /></label>
      <label>Summary (optional)<input style={field} value={form.summary} placeholder="Brief description" onChange={(e) => set("summary", e.target.value)} /></label>
      <label>Content
        <textarea rows={8} style={field} value={form.content} placeholder="Entry content (markdown supported)" onChange={(e) => set("content", e.target.value)} />
      </label>
      <label>Tags<input style={field} value={form.tags} placeholder="tag1, tag2, tag3" onChange={(e) => set("tags", e.target.value)} /></label>
      <label>Domain
        <select style={field} value={form.domain} onChange={(e) => set("domain", e.target.value)}>
          <option value="">Select domain...</option>
          {knowledgeDomains.map((d) => <option key={d.domain} value={d.domain}>{d.label}</option>)}
        </select>
      </label>
      <div className="kn-actions">
        <button type="button" className="kn-button" onClick={onCancel}>Cancel</button>
        <button type="submit" className="kn-button kn-primary" style={{ background: t.fg, color: t.bg }} disabled={!canCreateEntry(form)}>Create Entry</button>
      </div>
    </form>
  );
}
