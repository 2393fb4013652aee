// Step 3: the AI provider, its key when it takes one, and the execution switches.
import { Button, TextField } from "../../../frame/design";
import { ChoiceCard } from "./ChoiceCard";
import { OutsideLink } from "../../../frame/page";
import { LINK_FAILURE, StepSwitchRow } from "./controls";
import { cliProviderIds, isRecommended, offeredChoices } from "./onboardingModel";
import type { OnboardingWizardState } from "./useOnboardingWizard";

const ANTHROPIC_KEYS_URL = "https://console.anthropic.com/settings/keys";
const OPENAI_KEYS_URL = "https://platform.openai.com/api-keys";

function KeyField({
  label,
  placeholder,
  value,
  onChange,
  href,
  where,
}: {
  label: string;
  placeholder: string;
  value: string;
  onChange(v: string): void;
  href: string;
  where: string;
}) {
  return (
    <TextField
      id="onb-api-key"
      label={label}
      fieldClassName="onb-field"
      className="onb-input"
      type="password"
      autoComplete="off"
      placeholder={placeholder}
      value={value}
      onChange={(e) => onChange(e.target.value)}
      hint={
        <>
          Get your key from{" "}
          <OutsideLink href={href} failure={LINK_FAILURE} className="">
            {where}
          </OutsideLink>
        </>
      }
    />
  );
}

export function ConfigureStep({ w }: { w: OnboardingWizardState }) {
  const c = w.configure;
  const detection = w.tools.detection;
  return (
    <>
      <h1>Choose Your Setup</h1>
      <p className="onb-lead">Select how you want agents to run.</p>
      <section aria-labelledby="onb-provider">
        <h2 id="onb-provider">AI Provider</h2>
        <p className="onb-muted">Local CLIs use subscriptions on this Mac. Cloud options need an API key.</p>
        <div className="onb-choices">
          {offeredChoices(detection).map((choice) => (
            <ChoiceCard
              key={choice.id}
              icon={choice.icon}
              title={choice.title}
              description={choice.description}
              selected={c.aiProvider === choice.id}
              recommended={isRecommended(choice.id, detection)}
              onSelect={() => c.chooseProvider(choice.id)}
            />
          ))}
        </div>
        {detection?.superagent.installed && <p className="onb-note">Duvoviride (Hermes) is installed — enable per agent in Settings → Agents after launch.</p>}
        {c.aiProvider === "claude-api" && (
          <KeyField
            label="Anthropic API Key"
            placeholder="sk-ant-api03-..."
            value={c.anthropicApiKey}
            onChange={c.setAnthropicApiKey}
            href={ANTHROPIC_KEYS_URL}
            where="console.anthropic.com"
          />
        )}
        {c.aiProvider === "openai" && (
          <KeyField
            label="OpenAI API Key"
            placeholder="sk-proj-..."
            value={c.openaiApiKey}
            onChange={c.setOpenaiApiKey}
            href={OPENAI_KEYS_URL}
            where="platform.openai.com"
          />
        )}
        {cliProviderIds.has(c.aiProvider) && (
          <p className="onb-note">
            Uses the local CLI detected on this Mac — no API key required in onboarding
            {c.aiProvider === "kimi-cli" && (
              <>
                {" (run "}
                <code>kimi</code>
                {" then /login if not signed in yet)"}
              </>
            )}
            .
          </p>
        )}
      </section>
      <section aria-labelledby="onb-execution">
        <h2 id="onb-execution">Execution</h2>
        {detection?.claude.installed && (
          <StepSwitchRow label="Agent Teams" hint="Claude Code Agent Teams for multi-agent coordination" on={c.useAgentTeams} onChange={c.setUseAgentTeams} />
        )}
        {detection?.codex.installed && (
          <StepSwitchRow
            label="Codex Orchestrator"
            hint="Route tasks through Codex CLI sessions"
            on={c.useCodexOrchestrator}
            onChange={c.setUseCodexOrchestrator}
          />
        )}
        <StepSwitchRow
          label="Auto-Execute Tasks"
          hint="Agents pick up and run assigned tasks without a manual start"
          on={c.autoExecuteTasks}
          onChange={c.setAutoExecuteTasks}
        />
      </section>
      <div className="onb-row onb-end">
        <Button className="onb-button" onClick={() => w.setStep(4)}>
          Next
        </Button>
      </div>
    </>
  );
}
