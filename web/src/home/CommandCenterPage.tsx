import { usePageNav } from "../frame/nav/pageNav";
import { NotBuiltPage } from "../frame/page/NotBuiltPage";

// The agents command centre. Not built yet; its hire action is already wired.
export default function CommandCenterPage() {
  const { hireAgent } = usePageNav();
  return (
    <div>
      <NotBuiltPage page="agents" name="Agents" />
      <button type="button" className="druvo-button" style={{ marginLeft: "1.5rem" }} onClick={hireAgent}>
        Hire agent
      </button>
    </div>
  );
}
