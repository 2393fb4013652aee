import { NotBuiltPage } from "../frame/page/NotBuiltPage";

// The Ask-AI chat. Not built yet.
export function AskAiPage() {
  return <NotBuiltPage page="chat" name="Ask AI" />;
}
