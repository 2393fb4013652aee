// The parts several pages share: the agent chat, the device-wait banner,
// the modal, the outside link and small hooks.
export { AgentChat, type AgentChatHandle } from "./AgentChat";
export { DeviceWaitBanner } from "./DeviceWaitBanner";
export { Modal } from "./Modal";
export { OutsideLink } from "./OutsideLink";
export type { WorkroomContext } from "./agentChatModel";
export { sameValue } from "./sameValue";
export { useNow } from "./useNow";
