// Leaving the page for an outside address (the web app's OAuth consent
// screen), apart so that tests can stand in for it.
export function leaveFor(url: string): void {
  window.location.assign(url);
}
