import { callMessage } from "../../../frame/backend/callMessage";

/** A failed action of the devices page as its toast reads: "Failed: " and the error's message, else the error itself. */
export const failedText = (error: unknown) => `Failed: ${callMessage(error, String(error))}`;
