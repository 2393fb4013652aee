// The back-end service's base URL, fixed when the front end is built.
export const BACKEND_URL_SETTING = "DRUVO_BACKEND_URL";

export function buildBackendUrl(): string {
  return (import.meta.env.DRUVO_BACKEND_URL as string | undefined) ?? "";
}

/** A trailing "/api" or "/api/" names the HTTP API, not the deployment. */
export function deploymentAddress(url: string): string {
  return url.replace(/\/api\/?$/, "");
}
