import { App } from "./App";
import { startApp } from "./frame/boot/start";

startApp(<App />);
