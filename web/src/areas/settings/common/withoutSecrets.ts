/** A text with every typed secret blanked out, so a secret an error echoes never reaches the page. */
export function withoutSecrets(text: string, secrets: readonly string[]): string {
  return secrets.filter((s) => s.length >= 4).reduce((out, secret) => out.split(secret).join("••••"), text);
}
