import { AppRoot } from "./frame/shell/AppShell";

export function App() {
  return <AppRoot />;
}
