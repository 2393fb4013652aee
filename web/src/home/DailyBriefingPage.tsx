import { NotBuiltPage } from "../frame/page/NotBuiltPage";

// The overview page. Not built yet.
export default function DailyBriefingPage() {
  return <NotBuiltPage page="overview" name="Overview" />;
}
