import { act, fireEvent, screen, within } from "@testing-library/react";

/** Answers the design system's open confirmation (OK or Cancel) and gives back the question it asked. */
export async function answerConfirmation(yes: boolean): Promise<string> {
  await act(async () => undefined);
  const dialog = screen.getByTestId("confirm-dialog");
  const question = dialog.querySelector(".druvo-confirm-text")?.textContent ?? "";
  await act(async () => {
    fireEvent.click(within(dialog).getByRole("button", { name: yes ? "OK" : "Cancel" }));
  });
  return question;
}
