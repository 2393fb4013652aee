// What the pages and the other layers use of the desktop layer, in one place.
export { isDesktop } from "./detect";
export * from "./helpers";
export { publicAppUrl } from "./publicAppUrl";
export {
  createIsolatedPage,
  focusIsolatedPage,
  onIsolatedPageFocusLeft,
  onIsolatedPageState,
  openIsolatedPageWindow,
  placeIsolatedPage,
  isolatedPagePlaceId,
  releaseIsolatedPage,
  stopIsolatedPage,
  type FramePlace,
  type IsolatedPage,
  type IsolatedPageStatus,
} from "./isolatedPages";
export { CliSignInBanner } from "./CliSignInBanner";
export { DesktopTitleBar } from "./DesktopTitleBar";
export { UpdateToasts } from "./UpdateToasts";
export { codingTool, type CodingToolId, codingTools, desktopInstallId } from "./codingTools";
export { desktopListen, type UnsentEvent } from "./desktopInvoke";
export { DOWNLOAD_HOST } from "./downloads";
export { checkLocalExecutor, getLastHealth, isStandInHealth, type LocalExecutorHealth } from "./executorHealth";
export { cliDetect, cliInstall, superagentInstall, superagentReset, superagentStatus, superagentUninstall } from "./nativeCommands";
export { commandRefusals, unknownCommandText } from "./nativeContract";
export {
  type DesktopNotifPrefs,
  ensureNotificationPermission,
  isBannerKindEnabled,
  NOTIF_PREFS_KEY,
  readDesktopNotifPrefs,
  sendTestBanner,
} from "./notifications";
export { appUrlFor, type AppUrlSetting, httpBase, thisPageSetting } from "./publicAppUrl";
export { superagentCli, type SuperagentCronJob, type SuperagentCronStatus, type SuperagentSkill } from "./superagentCli";
export type { CliDetectResult, CliToolInfo, SuperagentStatus } from "./nativeContract";
export { useDesktopNotificationWatcher } from "./useDesktopNotificationWatcher";
