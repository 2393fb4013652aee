// What the shell and the pages use of the page layer: the page frame, its
// loader and error boundary, the brief blocks and the small parts several
// pages share. The agent chat and the device-wait banner, each with its
// style sheet, have doors of their own (`page/chat`, `page/deviceWait`), so
// neither the start-up code nor a page that does not show them loads them.
export { BriefBlock, METRIC_CARD, PublicFrameBlock, SECTION_HEADING, TABLE_WRAP } from "./BriefBlock";
export { FirstAnswersGate } from "./FirstAnswersGate";
export { LoadingScreen } from "./LoadingScreen";
export { PageErrorBoundary, snagText } from "./PageErrorBoundary";
export { PageLoader, shellPages } from "./PageLoader";
export { PublicFrameView } from "./PublicFrameView";
export {
  BLOCK_TYPES,
  blockLabel,
  type BlockType,
  calloutData,
  chartData,
  DEFAULT_ACCENT,
  frameAccent,
  isBlockType,
  metricItems,
  paneAccent,
  parseJson,
  PRODUCT_SITE,
} from "./frameBlocks";
export { lazyPage, type LazyPage } from "./lazyPage";
export { firstNameOf, nonEmpty, orgNameOf } from "./userNames";
export { Modal } from "./shared/Modal";
export { OutsideLink } from "./shared/OutsideLink";
export { sameValue } from "./shared/sameValue";
export { useNow } from "./shared/useNow";
