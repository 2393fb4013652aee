// The published page's block, for the pages that import it from here.
export { PublicFrameBlock } from "./BriefBlock";
