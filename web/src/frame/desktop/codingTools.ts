// The coding tools Druvo drives on a computer, in the order detection lists
// them: the id the desktop's detection and installer use, the executor's
// backend id, the name, whether the desktop installs it (`cli_install` with
// the id), and the command that signs it in, for the tools that need one.

export type CodingToolId = "claude" | "codex" | "opencode" | "gemini" | "grok" | "kimi" | "superagent";

export interface CodingTool {
  id: CodingToolId;
  /** The executor's name for the tool as a backend. */
  backend: string;
  label: string;
  /** Installed by `cli_install` with the tool's id; false for one installed by hand or elsewhere. */
  desktopInstall: boolean;
  /** The terminal command that signs the tool in; none for a tool without a sign-in. */
  signInCommand?: string;
}

export const codingTools: readonly CodingTool[] = [
  { id: "claude", backend: "cli", label: "Claude Code", desktopInstall: true, signInCommand: "claude auth login" },
  { id: "codex", backend: "codex", label: "Codex", desktopInstall: true, signInCommand: "codex auth login" },
  { id: "opencode", backend: "opencode", label: "OpenCode", desktopInstall: true },
  { id: "gemini", backend: "gemini", label: "Gemini", desktopInstall: false, signInCommand: "gemini auth login" },
  { id: "grok", backend: "grok", label: "Grok", desktopInstall: true },
  { id: "kimi", backend: "kimi", label: "Kimi Code", desktopInstall: true },
  { id: "superagent", backend: "superagent", label: "Duvoviride", desktopInstall: false },
];

const byId = new Map(codingTools.map((t) => [t.id, t]));

export function codingTool(id: CodingToolId): CodingTool {
  return byId.get(id)!;
}

/** The tool's id when it is installed from the desktop, for `cli_install`. */
export const desktopInstallId = (id: CodingToolId): string | undefined => (codingTool(id).desktopInstall ? id : undefined);
