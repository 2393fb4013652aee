import { App } from "./App";
import { startApp } from "./frame/boot";

startApp(<App />);
