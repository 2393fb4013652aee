import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

export type UsagePageProps = { onNavigate: (tab: string) => void };

// Loaded on first use by the application shell. This page is not built yet.
export default function UsagePage(_props: UsagePageProps) {
  return <NotBuiltPage page="costs" name="Usage" />;
}
