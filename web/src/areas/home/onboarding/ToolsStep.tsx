// Step 2: the coding tools on this computer, or, in a browser that found
// none of its own, the desktop download.
import { DOWNLOAD_HOST } from "../../../frame/desktop";
import { Button } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { LINK_FAILURE, Spinner } from "./controls";
import { desktopDownloadFor, detectedCountText, downloadsPage, installedCount, onboardingBackends, type OnboardingBackend } from "./onboardingModel";
import type { OnboardingWizardState } from "./useOnboardingWizard";

function ToolCard({ w, backend }: { w: OnboardingWizardState; backend: OnboardingBackend }) {
  const { detection, detecting, installingTool } = w.tools;
  const info = detection?.[backend.key];
  let status = null;
  if (detecting) {
    status = (
      <span className="onb-muted">
        <Spinner /> Detecting…
      </span>
    );
  } else if (info?.installed) {
    status = (
      <span className="onb-tool-status">
        <span className="onb-dot" data-tone="good" /> Installed
        {info.version && (
          <span className="onb-version" title={info.version}>
            {info.version}
          </span>
        )}
      </span>
    );
  } else if (info) {
    status = (
      <span className="onb-tool-status">
        <span className="onb-dot" data-tone="bad" /> Not installed
      </span>
    );
  }
  let action = null;
  if (info?.installed) {
    action = (
      <span className="onb-check" aria-label="Installed">
        ✓
      </span>
    );
  } else if (backend.installId && installingTool === backend.installId) {
    action = (
      <span className="onb-muted">
        <Spinner /> …
      </span>
    );
  } else if (info && backend.installId) {
    const id = backend.installId;
    action = (
      <Button className="onb-button onb-small" onClick={() => void w.tools.install(id)}>
        Install
      </Button>
    );
  } else if (info) {
    action = (
      <span className="onb-manual" title={backend.hint}>
        Manual
      </span>
    );
  }
  return (
    <li className="onb-tool" data-tool={backend.key}>
      <span className="onb-choice-icon" aria-hidden="true">
        {backend.icon}
      </span>
      <div className="onb-tool-text">
        <div className="onb-choice-title">{backend.title}</div>
        <div className="onb-muted">{backend.description}</div>
        {status}
      </div>
      <div className="onb-tool-action">{action}</div>
    </li>
  );
}

function ToolCards({ w }: { w: OnboardingWizardState }) {
  const { detection, detecting, toolsMessage } = w.tools;
  const none = detection === null || installedCount(detection) === 0;
  return (
    <>
      <h1>Agent Tools</h1>
      <p className="onb-lead">Druvo needs AI coding CLIs to run agents. We check every supported backend on this machine.</p>
      <ul className="onb-tools">
        {onboardingBackends.map((b) => (
          <ToolCard key={b.key} w={w} backend={b} />
        ))}
      </ul>
      <div className="onb-row">
        <Button className="onb-button onb-ghost" busy={detecting} busyLabel="Checking..." onClick={() => void w.tools.detect()}>
          Re-check
        </Button>
        {detection && <span className="onb-muted">{detectedCountText(detection)}</span>}
      </div>
      {toolsMessage && (
        <p className="onb-message" role="status">
          {toolsMessage}
        </p>
      )}
      <div className="onb-row onb-end">
        {none && <span className="onb-muted">No CLI detected — you can continue with a cloud API key.</span>}
        <Button className="onb-button" onClick={() => w.setStep(3)}>
          Next
        </Button>
      </div>
    </>
  );
}

function DownloadPage({ w }: { w: OnboardingWizardState }) {
  const offer = desktopDownloadFor(w.platform, DOWNLOAD_HOST);
  const { detecting } = w.tools;
  return (
    <>
      <h1>Get the Druvo desktop app</h1>
      <p className="onb-lead">
        The web app is great for reviewing tasks and approvals, but Druvo agents run on your machine using local AI CLIs (Claude Code, Codex, OpenCode, Gemini,
        Grok, Kimi, Duvoviride). The desktop app installs and supervises them for you — download it, sign in with the same account, and continue setup there.
      </p>
      <div className="onb-downloads">
        <OutsideLink href={offer.url} failure={LINK_FAILURE} className="onb-download onb-download-main">
          <span className="onb-muted">Recommended for this device</span>
          <span className="onb-choice-title">{offer.label}</span>
          <span className="onb-muted">Signed · ~30 MB · {offer.shortLabel}</span>
        </OutsideLink>
        <OutsideLink href={downloadsPage(DOWNLOAD_HOST)} failure={LINK_FAILURE} className="onb-download">
          <span className="onb-muted">Other platforms</span>
          <span className="onb-choice-title">All downloads</span>
          <span className="onb-muted">Mac · Windows · Linux</span>
        </OutsideLink>
      </div>
      <p className="onb-muted">
        <strong>After installing:</strong> open Druvo.app, sign in with the same account, and onboarding will resume from this step automatically.
      </p>
      <div className="onb-stack">
        <Button className="onb-button" onClick={() => w.setStep(3)}>
          Continue with a cloud API key instead →
        </Button>
        <Button className="onb-button onb-ghost" onClick={() => void w.skip()}>
          Skip for now (review-only mode)
        </Button>
        <Button className="onb-button onb-ghost" busy={detecting} busyLabel="Checking…" onClick={() => void w.tools.detect()}>
          I've installed it — re-check
        </Button>
      </div>
    </>
  );
}

export function ToolsStep({ w }: { w: OnboardingWizardState }) {
  return w.desktop || w.tools.localDetected ? <ToolCards w={w} /> : <DownloadPage w={w} />;
}
