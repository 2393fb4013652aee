import { Button, Select, TextArea, TextField } from "../../../frame/design";
import { canCreateEntry, knowledgeDomains, knowledgeTypes, type EntryForm as Form } from "./model";

const domainOptions = [{ value: "", label: "Select domain..." }, ...knowledgeDomains.map((d) => ({ value: d.domain, label: d.label }))];

export function EntryForm({ form, onChange, onCancel, onSubmit }: { form: Form; onChange: (f: Form) => void; onCancel: () => void; onSubmit: () => void }) {
  const set = <K extends keyof Form>(key: K, value: Form[K]) => onChange({ ...form, [key]: value });
  return (
    <form
      className="kn-detail kn-form kn-panel"
      aria-label="New Entry"
      onSubmit={(e) => {
        e.preventDefault();
        if (canCreateEntry(form)) onSubmit();
      }}
    >
      <header className="kn-detail-head">
        <h2>New Entry</h2>
        <Button className="kn-icon-button" aria-label="Close" title="Close" onClick={onCancel}>
          ✕
        </Button>
      </header>
      <fieldset className="kn-types">
        <legend>Type</legend>
        {knowledgeTypes.map((k) => (
          <Button key={k.type} aria-pressed={form.type === k.type} className="kn-chip-button" onClick={() => set("type", k.type)}>
            <span aria-hidden>{k.icon}</span> {k.label}
          </Button>
        ))}
      </fieldset>
      <TextField label="Title" value={form.title} placeholder="Entry title" onChange={(e) => set("title", e.target.value)} />
      <TextField label="Summary (optional)" value={form.summary} placeholder="Brief description" onChange={(e) => set("summary", e.target.value)} />
      <TextArea
        label="Content"
        rows={8}
        value={form.content}
        placeholder="Entry content (markdown supported)"
        onChange={(e) => set("content", e.target.value)}
      />
      <TextField label="Tags" value={form.tags} placeholder="tag1, tag2, tag3" onChange={(e) => set("tags", e.target.value)} />
      <Select label="Domain" value={form.domain} options={domainOptions} onChange={(e) => set("domain", e.target.value)} />
      <div className="kn-actions">
        <Button className="kn-button" onClick={onCancel}>
          Cancel
        </Button>
        <Button type="submit" className="kn-button kn-primary" disabled={!canCreateEntry(form)}>
          Create Entry
        </Button>
      </div>
    </form>
  );
}
