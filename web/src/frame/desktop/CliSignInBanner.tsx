// The strip that asks the user to sign a coding command-line tool in when
// the executor reports it signed out.
import { useState } from "react";
import { toast } from "sonner";
import "../design/design.css";
import "./desktop.css";
import { bannerHeadline, chooseBannerCli, cliDisplayNames, cliLoginCommands, confirmCliLogin, type CliAuthStatus, type CliName } from "./cliSignIn";
import { cliLogin } from "./nativeCommands";
import { EXECUTOR_BASE_URL } from "./executorHealth";

export interface CliSignInBannerProps {
  cliAuthStatus?: CliAuthStatus | Record<string, unknown> | null;
  executorAlive?: boolean;
  executorClientId?: string | null;
  parallelEngines: string[];
}

async function copyCommand(command: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(command);
    toast(`Command copied to clipboard: \`${command}\``, { description: "Paste into a terminal to log in." });
  } catch {
    toast.error(`Run this in a terminal to log in: ${command}`);
  }
}

export function CliSignInBanner({ cliAuthStatus, executorAlive = false, executorClientId, parallelEngines }: CliSignInBannerProps) {
  const [starting, setStarting] = useState<CliName | null>(null);
  const [refreshing, setRefreshing] = useState(false);
  const checkedAt = (cliAuthStatus as CliAuthStatus | null | undefined)?.checkedAt;
  // Dismissals hold for the auth check they were made under: a new
  // `checkedAt` shows every CLI again from the render that brings it.
  const [dismissals, setDismissals] = useState<{ checkedAt: unknown; clis: ReadonlySet<CliName> }>({ checkedAt, clis: new Set() });
  const dismissed = dismissals.checkedAt === checkedAt ? dismissals.clis : new Set<CliName>();

  const choice = chooseBannerCli({
    cliAuthStatus: cliAuthStatus as CliAuthStatus | null | undefined,
    executorAlive,
    executorClientId,
    parallelEngines,
    dismissed,
  });
  if (!choice) return null;
  const cli = choice.cli;
  const name = cliDisplayNames[cli];

  const signIn = async () => {
    const command = cliLoginCommands[cli];
    setStarting(cli);
    try {
      await cliLogin(cli, command);
      setStarting(null);
      toast.success(`Opened Terminal to run \`${command}\` — finish login in your browser and this banner will clear automatically.`);
      void confirmCliLogin(cli).then((ok) => {
        if (ok) toast.success(`${name} login confirmed.`);
      });
    } catch {
      setStarting(null);
      await copyCommand(command);
    }
  };

  const refresh = async () => {
    setRefreshing(true);
    try {
      const reply = await fetch(`${EXECUTOR_BASE_URL}/refresh-cli-auth`, { method: "POST" });
      if (reply.ok) toast.success("Re-checked CLI auth state.");
      else toast.error("Could not reach the local executor to refresh.");
    } catch {
      toast.error("Executor not reachable on localhost. State will update within 60s anyway.");
    } finally {
      setRefreshing(false);
    }
  };

  const busy = starting === cli;
  return (
    <div role="status" data-testid="cli-signin-banner" className="druvo-cli-banner">
      <span aria-hidden="true">🔒</span>
      <span className="druvo-cli-banner-text">
        <strong>{bannerHeadline(choice, executorClientId)}</strong> | Tasks will fail silently until you sign in.
      </span>
      <button type="button" onClick={() => void signIn()} disabled={busy} className="druvo-cli-banner-sign-in">
        {busy ? (
          <>
            <span className="druvo-spinner" aria-hidden="true" /> Opening Terminal…
          </>
        ) : (
          `Sign in to ${name}`
        )}
      </button>
      <button
        type="button"
        onClick={() => void refresh()}
        disabled={refreshing}
        title="Re-check auth state now (if you logged in via a separate terminal)"
        aria-label="Refresh auth state"
      >
        <span className={refreshing ? "druvo-spin" : undefined}>↻</span>
      </button>
      <button
        type="button"
        onClick={() => setDismissals({ checkedAt, clis: new Set([...dismissed, cli]) })}
        title="Dismiss (this session)"
        aria-label="Dismiss banner"
      >
        ×
      </button>
    </div>
  );
}
