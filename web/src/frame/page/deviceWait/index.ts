// The banner of a task that waits for its computer.
export { DeviceWaitBanner } from "./DeviceWaitBanner";
