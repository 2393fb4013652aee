import { NotBuiltPage } from "../frame/page/NotBuiltPage";
import type { DailyBriefingPageProps } from "./pageProps";

// The overview page. Not built yet.
export function DailyBriefingPage(_props: DailyBriefingPageProps) {
  return <NotBuiltPage page="overview" name="Overview" />;
}
