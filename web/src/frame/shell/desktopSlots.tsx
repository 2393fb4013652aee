// Places in the shell for the desktop services (title bar, update toasts,
// coding-tool sign-in banner, desktop-banner watcher). Until those services
// are built in frame/desktop, these draw nothing and watch nothing.

export function DesktopTitleBar(_props: { activeTab: string; agentsOnline: number; activeTasks: number }) {
  return null;
}

export function UpdateToasts() {
  return null;
}

export function CliSignInBanner(_props: {
  cliAuthStatus?: Record<string, unknown>;
  executorAlive?: boolean;
  executorClientId?: string;
  parallelEngines: string[];
}) {
  return null;
}

export function useDesktopNotificationWatcher(): void {}
