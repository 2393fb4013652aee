import type { CSSProperties } from "react";
import { Button, Select, TextArea, TextField, safeColor } from "../../../frame/design";
import type { WorkspaceSettings } from "./useWorkspaceSettings";
import { ACCENT_PATTERN, brandTones, DEFAULT_ACCENT, isAccentColor, type BrandForm } from "./workspaceForm";

type BrandTextField = Exclude<keyof BrandForm, "brandAccentColor">;

const textAreas: ReadonlyArray<{ field: BrandTextField; label: string; hint: string; rows: number; placeholder: string }> = [
  {
    field: "brandContext",
    label: "Company Context",
    hint: "Tell your agents about your company, products, and customers",
    rows: 3,
    placeholder:
      "e.g. We are a B2B SaaS company building AI tools for sales teams. Our customers are enterprise sales leaders at companies with 50-500 employees...",
  },
  {
    field: "brandVoice",
    label: "Brand Voice",
    hint: "Describe how your brand communicates — what makes your writing distinctive",
    rows: 2,
    placeholder: "e.g. Clear and direct without jargon. We write like a knowledgeable friend, not a corporate manual. Confident but never arrogant...",
  },
];

const terminology = {
  field: "brandTerminology",
  label: "Terminology",
  hint: "Terms to always use or avoid — product names, industry-specific language, words to ban",
  rows: 2,
  placeholder: "e.g. Always say 'revenue team' not 'sales team'. Use 'workspace' not 'dashboard'. Never use 'synergy' or 'leverage' as a verb...",
} as const;

function BrandText({ s, entry }: { s: WorkspaceSettings; entry: (typeof textAreas)[number] | typeof terminology }) {
  const id = `workspace-${entry.field}`;
  return (
    <TextArea
      fieldClassName="settings-field"
      id={id}
      label={entry.label}
      hint={entry.hint}
      hintAbove
      rows={entry.rows}
      placeholder={entry.placeholder}
      value={s.brandForm[entry.field]}
      onChange={(e) => {
        const text = e.target.value;
        s.setBrandForm((f) => ({ ...f, [entry.field]: text }));
      }}
    />
  );
}

export function BrandSection({ s }: { s: WorkspaceSettings }) {
  const { brandForm: form, frame } = s;
  const color = form.brandAccentColor;
  const setColor = (value: string) => s.setBrandForm((f) => ({ ...f, brandAccentColor: value }));
  const preview = safeColor(color, DEFAULT_ACCENT);
  return (
    <section className="settings-section" aria-labelledby="workspace-brand-heading">
      <h2 id="workspace-brand-heading">Custom Branding</h2>
      <p className="settings-lead">Define your brand voice, tone, and terminology. Every agent response and Ask AI answer will follow it.</p>
      {textAreas.map((entry) => (
        <BrandText key={entry.field} s={s} entry={entry} />
      ))}
      <Select
        fieldClassName="settings-field"
        id="workspace-brandTone"
        label="Tone"
        className="workspace-tone"
        value={form.brandTone}
        onChange={(e) => {
          const tone = e.target.value;
          s.setBrandForm((f) => ({ ...f, brandTone: tone }));
        }}
      >
        <option value="">Select a tone...</option>
        {brandTones.map((tone) => (
          <option key={tone} value={tone}>
            {tone}
          </option>
        ))}
      </Select>
      <BrandText s={s} entry={terminology} />
      <div className="settings-field">
        <label className="settings-label" htmlFor="workspace-accent-picker">
          Brand accent color
        </label>
        <p className="settings-muted">Hex color used on the cover stripe + slide background of briefs and presentations. Defaults to indigo when unset.</p>
        <div className="settings-row">
          <input
            id="workspace-accent-picker"
            type="color"
            className="workspace-color-picker"
            value={(isAccentColor(color) ? color : preview).toLowerCase()}
            onChange={(e) => setColor(e.target.value)}
          />
          <TextField
            hideLabel
            label="Brand accent color, as hex"
            className="workspace-color-text"
            placeholder={DEFAULT_ACCENT}
            pattern={ACCENT_PATTERN.source}
            spellCheck={false}
            value={color}
            onChange={(e) => setColor(e.target.value)}
          />
          <span className="workspace-preview" data-testid="brand-preview" aria-hidden="true" style={{ "--brand": preview } as CSSProperties} />
        </div>
      </div>
      <div className="settings-row settings-actions">
        <Button kind="primary" disabled={s.brandSaving} onClick={() => void s.saveBrand()}>
          {s.brandSaving ? "Saving..." : "Save Brand Voice"}
        </Button>
        {frame.status && (
          <span className="workspace-brand-status" data-type={frame.status.type}>
            {frame.status.text}
          </span>
        )}
      </div>
    </section>
  );
}
