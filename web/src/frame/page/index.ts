// What the shell and the pages use of the page layer: the page frame, its
// loader and error boundary, and the brief blocks. The parts pages share
// (chat, device wait, outside links) have their own door, `page/shared`, so
// the start-up code does not load them.
export { BriefBlock, METRIC_CARD, PublicFrameBlock, SECTION_HEADING, TABLE_WRAP } from "./BriefBlock";
export { FirstAnswersGate } from "./FirstAnswersGate";
export { LoadingScreen } from "./LoadingScreen";
export { PageErrorBoundary, snagText } from "./PageErrorBoundary";
export { PageLoader, shellPages } from "./PageLoader";
export { PublicFrameView } from "./PublicFrameView";
export { BLOCK_TYPES, blockLabel, type BlockType, calloutData, chartData, DEFAULT_ACCENT, frameAccent, isBlockType, metricItems, paneAccent, parseJson, PRODUCT_SITE } from "./frameBlocks";
export { lazyPage, type LazyPage } from "./lazyPage";
export { firstNameOf, nonEmpty, orgNameOf } from "./userNames";
