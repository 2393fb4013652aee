// Loaded on first use by the application shell.
export { default } from "../../areas/work/devices/DevicesPage";
