import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

export type DevicesPageProps = { onOpenTask: (taskId: string) => void; onOpenWorkrooms?: () => void };

// Loaded on first use by the application shell. This page is not built yet.
export default function DevicesPage(_props: DevicesPageProps) {
  return <NotBuiltPage page="devices" name="Devices" />;
}
