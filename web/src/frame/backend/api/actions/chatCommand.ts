import { action } from "../reference";

export const chatCommand = {
  sendFromWeb: action<{ text: string }, null>("actions/chatCommand:sendFromWeb"),
};
