// Where updates are published. Fixed when the front end is built.
const DEFAULT_DOWNLOAD_HOST = "https://downloads.druvo.ai";

export const DOWNLOAD_HOST: string = (import.meta.env.VITE_DRUVO_DOWNLOAD_HOST as string | undefined) || DEFAULT_DOWNLOAD_HOST;
export const UPDATE_FEED_URL = `${DOWNLOAD_HOST}/latest.json`;
export const INSTALLER_URL = `${DOWNLOAD_HOST}/Druvo-latest-windows-x64.exe`;
