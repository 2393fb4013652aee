import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

// Loaded on first use by the application shell. This page is not built yet.
export default function UsagePage() {
  return <NotBuiltPage page="costs" name="Usage" />;
}
