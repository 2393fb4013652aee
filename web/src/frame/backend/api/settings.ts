import { mutation, query, type NoArgs } from "./reference";

export interface ExecutionBackendStatus {
  activeMode?: "cloud_api" | "local_executor" | "remote_executor" | "none";
  executorAlive?: boolean;
  executorClientId?: string;
  executorLastPoll?: number;
  cliAuthStatus?: Record<string, unknown>;
  parallelEngines?: string[];
}

/** The organisation's execution settings. */
export interface ExecutionConfig {
  cliAuthStatus?: Record<string, unknown>;
  fullAutonomyDefault?: boolean;
}

export interface SuperagentConfig {
  enabled?: boolean;
}

export interface OnboardingStatus {
  completed?: boolean;
}

export const settings = {
  getExecutorHealth: query<NoArgs, ExecutionBackendStatus | null>("settings:getExecutorHealth"),
  getExecutionConfig: query<NoArgs, ExecutionConfig | null>("settings:getExecutionConfig"),
  getSuperagentConfig: query<NoArgs, SuperagentConfig | null>("settings:getSuperagentConfig"),
  getOnboardingStatus: query<NoArgs, OnboardingStatus | null>("settings:getOnboardingStatus"),
  generateUploadUrl: mutation<Record<string, never>, string>("settings:generateUploadUrl"),
  setFullAutonomyDefault: mutation<{ enabled: boolean }, null>("settings:setFullAutonomyDefault"),
  // The support mailbox (the integrations page's e-mail panel).
  getEmailConfig: query<NoArgs, EmailConfig | null>("settings:getEmailConfig"),
  updateEmailConfig: mutation<EmailConfigUpdate, null>("settings:updateEmailConfig"),
};

// The support mailbox's settings (the integrations page's e-mail panel).

/** The mailbox settings; the passwords only as flags. */
export interface EmailConfig {
  imapHost?: string;
  imapPort?: number;
  imapUser?: string;
  imapTls?: boolean;
  smtpHost?: string;
  smtpPort?: number;
  smtpUser?: string;
  smtpTls?: boolean;
  smtpFromAddress?: string;
  smtpFromName?: string;
  emailSyncEnabled?: boolean;
  emailSyncInterval?: number;
  hasImapPassword?: boolean;
  hasSmtpPassword?: boolean;
  lastSyncUid?: number;
}

export type EmailConfigUpdate = {
  imapHost: string;
  imapPort: number;
  imapUser: string;
  imapTls: boolean;
  smtpHost: string;
  smtpPort: number;
  smtpUser: string;
  smtpTls: boolean;
  smtpFromAddress: string;
  smtpFromName: string;
  emailSyncEnabled: boolean;
  emailSyncInterval: number;
  /** Left out to keep the stored password. */
  imapPassword?: string;
  smtpPassword?: string;
};
