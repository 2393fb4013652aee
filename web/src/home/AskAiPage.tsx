import { NotBuiltPage } from "../frame/page/NotBuiltPage";

// The Ask-AI chat. Not built yet.
export default function AskAiPage() {
  return <NotBuiltPage page="chat" name="Ask AI" />;
}
