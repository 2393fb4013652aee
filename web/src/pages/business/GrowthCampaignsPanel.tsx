import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

// Loaded on first use by the application shell. This page is not built yet.
export default function GrowthCampaignsPanel() {
  return <NotBuiltPage page="campaigns" name="Growth campaigns" />;
}
