import { MobileAccessPanel } from "./MobileAccessPanel";
import "./system.css";

// The "System" tab.
export default function SystemPanel() {
  return <MobileAccessPanel />;
}
