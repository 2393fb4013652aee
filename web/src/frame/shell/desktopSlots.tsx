// The desktop services the shell mounts: title bar, update toasts,
// coding-tool sign-in banner and the desktop-banner watcher.
export { CliSignInBanner, DesktopTitleBar, UpdateToasts, useDesktopNotificationWatcher } from "../desktop";
