// The outcome line of a page that reports saves and tests with the kit's
// StatusLine:
//
//   expect(await statusLine("Settings saved")).toBe("success");
import { waitFor } from "@testing-library/react";
import { expect } from "vitest";

/** Waits until the status line reads `text` and gives its kind: "success", "error" or "info". */
export async function statusLine(text: string): Promise<string | undefined> {
  const line = await waitFor(() => {
    const shown = document.querySelector<HTMLElement>(".druvo-status");
    expect(shown?.firstElementChild?.textContent).toBe(text);
    return shown!;
  });
  return line.dataset.type;
}
