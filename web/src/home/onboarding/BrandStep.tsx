// Step 5: the brand voice, filled by hand or from the website, and the logo.
import { useRef } from "react";
import { Spinner } from "./controls";
import { brandTones, capitalised, type BrandTexts } from "./onboardingModel";
import type { OnboardingWizardState } from "./useOnboardingWizard";

const textAreas: ReadonlyArray<{ field: Exclude<keyof BrandTexts, "brandTone">; label: string; placeholder: string }> = [
  { field: "brandContext", label: "Company Context", placeholder: "What does your company do? Who are your customers?" },
  { field: "brandVoice", label: "Brand Voice", placeholder: "How does your brand communicate?" },
  { field: "brandTerminology", label: "Key Terms", placeholder: "Product names, industry terms..." },
];

export function BrandStep({ w }: { w: OnboardingWizardState }) {
  const b = w.brand;
  const picker = useRef<HTMLInputElement>(null);
  return (
    <>
      <h1>Your Brand</h1>
      <p className="onb-lead">Enter your website URL and we'll auto-generate your brand voice. You can adjust it later in Settings.</p>
      <div className="onb-field">
        <label className="onb-label" htmlFor="onb-website">
          Website URL
        </label>
        <div className="onb-row">
          <input id="onb-website" className="onb-input" placeholder="acme.com" value={b.websiteUrl} onChange={(e) => b.setWebsiteUrl(e.target.value)} />
          <button type="button" className="onb-button onb-ghost" disabled={b.websiteUrl === "" || b.analysing} onClick={() => void b.analyse()}>
            {b.analysing ? (
              <>
                <Spinner /> Analyzing...
              </>
            ) : (
              "Analyze"
            )}
          </button>
        </div>
        {b.crawlMessage && (
          <p className="onb-warn" role="alert">
            {b.crawlMessage}
          </p>
        )}
      </div>
      {textAreas.map(({ field, label, placeholder }) => (
        <div className="onb-field" key={field}>
          <label className="onb-label" htmlFor={`onb-${field}`}>
            {label}
          </label>
          <textarea
            id={`onb-${field}`}
            className="onb-input"
            rows={2}
            placeholder={placeholder}
            value={b.texts[field]}
            onChange={(e) => {
              const text = e.target.value;
              b.setTexts((t) => ({ ...t, [field]: text }));
            }}
          />
        </div>
      ))}
      <div className="onb-field" role="group" aria-label="Tone">
        <span className="onb-label">Tone</span>
        <div className="onb-row onb-wrap">
          {brandTones.map((tone) => (
            <button
              key={tone}
              type="button"
              className="onb-tone"
              aria-pressed={b.texts.brandTone === tone}
              onClick={() => b.setTexts((t) => ({ ...t, brandTone: tone }))}
            >
              {capitalised(tone)}
            </button>
          ))}
        </div>
      </div>
      <div className="onb-field">
        <span className="onb-label">Logo for Briefs</span>
        <div className="onb-row">
          {b.logoPreview ? (
            <span className="onb-logo">
              <img src={b.logoPreview} alt="Logo preview" />
              <button type="button" className="onb-logo-drop" aria-label="Remove logo" onClick={b.dropLogo}>
                ×
              </button>
            </span>
          ) : (
            <button type="button" className="onb-button onb-ghost" onClick={() => picker.current?.click()}>
              Upload logo
            </button>
          )}
          <input
            ref={picker}
            type="file"
            accept="image/*"
            hidden
            data-testid="logo-input"
            onChange={(e) => {
              void b.chooseLogo(e.target.files?.[0]);
              e.target.value = "";
            }}
          />
        </div>
        <p className="onb-muted">PNG, SVG, or JPG. Used in shared briefs and reports.</p>
      </div>
      <div className="onb-row onb-end">
        <button type="button" className="onb-button onb-ghost" onClick={() => w.setStep(6)}>
          Skip for now
        </button>
        <button type="button" className="onb-button" disabled={b.saving} onClick={() => void b.saveBrand()}>
          {b.saving ? "Saving..." : "Next"}
        </button>
      </div>
    </>
  );
}
