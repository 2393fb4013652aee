// The desktop services the shell mounts: title bar, update toasts,
// coding-tool sign-in banner and the desktop-banner watcher.
export { CliSignInBanner } from "../desktop/CliSignInBanner";
export { DesktopTitleBar } from "../desktop/DesktopTitleBar";
export { UpdateToasts } from "../desktop/UpdateToasts";
export { useDesktopNotificationWatcher } from "../desktop/useDesktopNotificationWatcher";
