// Records the native commands answer.

export interface DeviceIdentity {
  clientId: string | null;
  deviceName: string | null;
}

export interface RepoStatus {
  branch: string;
  isDirty: boolean;
  ahead: number;
  behind: number;
  lastCommit: string;
  hasConflicts: boolean;
  conflictFiles: string[];
  modifiedFiles: string[];
  stagedFiles: string[];
  untrackedFiles: string[];
}

export interface CloneResult {
  path: string;
  branch: string;
}

export interface LocalRepoMatch {
  found: boolean;
  path: string | null;
}

export interface ScannedRepo {
  path: string;
  name: string;
  remoteUrl: string | null;
  branch: string | null;
  provider: string;
}

/** One coding tool as `cli_detect` finds it. */
export interface CliToolInfo {
  installed: boolean;
  version: string | null;
}

/** The coding command-line tools `cli_detect` looks for on this computer. */
export interface CliDetectResult {
  claude: CliToolInfo;
  codex: CliToolInfo;
  opencode: CliToolInfo;
  gemini: CliToolInfo;
  grok: CliToolInfo;
  kimi: CliToolInfo;
  superagent: CliToolInfo;
}

/** One Markdown note of an Obsidian vault as `read_obsidian_vault` answers it. */
export interface ObsidianNote {
  /** The note's path relative to the vault folder, with its extension. */
  externalId: string;
  title: string;
  content: string;
  /** The note's "obsidian://open?vault=…&file=…" address. */
  sourceUrl: string;
  tags?: string[];
}

/** The runtime's install as `superagent_status` answers it. */
export interface SuperagentStatus {
  installed: boolean;
  version: string | null;
  install_path: string;
  binary_path?: string | null;
  supported_os: boolean;
  install_incomplete: boolean;
}
