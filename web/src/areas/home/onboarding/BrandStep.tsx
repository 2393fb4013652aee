// Step 5: the brand voice, filled by hand or from the website, and the logo.
import { useRef } from "react";
import { Button, TextArea, TextField } from "../../../frame/design";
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
      <div className="onb-field onb-website">
        <TextField
          id="onb-website"
          label="Website URL"
          labelClassName="onb-website-label"
          className="onb-input"
          placeholder="acme.com"
          value={b.websiteUrl}
          onChange={(e) => b.setWebsiteUrl(e.target.value)}
        />
        <Button
          className="onb-button onb-ghost"
          disabled={b.websiteUrl === ""}
          busy={b.analysing}
          busyLabel={
            <>
              <Spinner /> Analyzing...
            </>
          }
          onClick={() => void b.analyse()}
        >
          Analyze
        </Button>
        {b.crawlMessage && (
          <p className="onb-warn" role="alert">
            {b.crawlMessage}
          </p>
        )}
      </div>
      {textAreas.map(({ field, label, placeholder }) => (
        <TextArea
          key={field}
          id={`onb-${field}`}
          label={label}
          fieldClassName="onb-field"
          className="onb-input"
          rows={2}
          placeholder={placeholder}
          value={b.texts[field]}
          onChange={(e) => {
            const text = e.target.value;
            b.setTexts((t) => ({ ...t, [field]: text }));
          }}
        />
      ))}
      <div className="onb-field" role="group" aria-label="Tone">
        <span className="onb-label">Tone</span>
        <div className="onb-row onb-wrap">
          {brandTones.map((tone) => (
            <Button key={tone} className="onb-tone" aria-pressed={b.texts.brandTone === tone} onClick={() => b.setTexts((t) => ({ ...t, brandTone: tone }))}>
              {capitalised(tone)}
            </Button>
          ))}
        </div>
      </div>
      <div className="onb-field">
        <span className="onb-label">Logo for Briefs</span>
        <div className="onb-row">
          {b.logoPreview ? (
            <span className="onb-logo">
              <img src={b.logoPreview} alt="Logo preview" />
              <Button className="onb-logo-drop" aria-label="Remove logo" onClick={b.dropLogo}>
                ×
              </Button>
            </span>
          ) : (
            <Button className="onb-button onb-ghost" onClick={() => picker.current?.click()}>
              Upload logo
            </Button>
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
        <Button className="onb-button onb-ghost" onClick={() => w.setStep(6)}>
          Skip for now
        </Button>
        <Button className="onb-button" busy={b.saving} busyLabel="Saving..." onClick={() => void b.saveBrand()}>
          Next
        </Button>
      </div>
    </>
  );
}
