import { NotBuiltPage } from "../frame/page/NotBuiltPage";
import type { CommandCenterPageProps } from "./pageProps";

// The agents command centre. Not built yet; its hire action is already wired.
export function CommandCenterPage({ onHireAgent }: CommandCenterPageProps) {
  return (
    <div>
      <NotBuiltPage page="agents" name="Agents" />
      <button type="button" className="druvo-button" style={{ marginLeft: "1.5rem" }} onClick={onHireAgent}>
        Hire agent
      </button>
    </div>
  );
}
