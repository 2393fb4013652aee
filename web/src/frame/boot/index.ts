// The start of the program, and what the other layers read of it.
export { routeWords } from "./routeWords";
export { startApp } from "./start";
