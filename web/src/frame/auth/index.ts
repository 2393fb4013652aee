// What the shell uses of the sign-in layer.
export { SignInPage } from "./SignInPage";
