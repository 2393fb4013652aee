import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

export type WorkroomPageProps = { onOpenTask: (taskId: string) => void };

// Loaded on first use by the application shell. This page is not built yet.
export default function WorkroomPage(_props: WorkroomPageProps) {
  return <NotBuiltPage page="workrooms" name="Workrooms" />;
}
