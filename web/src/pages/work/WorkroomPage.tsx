import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

// Loaded on first use by the application shell. This page is not built yet.
export default function WorkroomPage() {
  return <NotBuiltPage page="workrooms" name="Workrooms" />;
}
