import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const signIn = vi.fn();
vi.mock("../backend/hooks", () => ({ useAuthActions: () => ({ signIn, signOut: vi.fn() }) }));
const { SignInPage } = await import("./SignInPage");

function openAt(search: string) {
  window.history.replaceState(null, "", "/" + search);
  render(<SignInPage />);
}

const submit = (name: string) => fireEvent.submit(screen.getByRole("button", { name }).closest("form")!);

describe("SignInPage", () => {
  beforeEach(() => {
    signIn.mockReset();
    vi.spyOn(console, "error").mockImplementation(() => undefined);
  });
  afterEach(() => cleanup());

  it("an invitation opens sign-up with the note; the code method keeps the e-mail editable", () => {
    openAt("?invite=true&email=ivy%40acme.test&org=Acme");
    expect(screen.getByRole("heading").textContent).toBe("Welcome to Druvo!");
    expect(screen.getByTestId("invite-note").textContent).toBe("You've been invited to Acme");
    const email = screen.getByPlaceholderText("Email address") as HTMLInputElement;
    expect(email.value).toBe("ivy@acme.test");
    expect(email.readOnly).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Log in" }));
    fireEvent.click(screen.getByRole("button", { name: "Email me a code instead" }));
    expect((screen.getByPlaceholderText("Email address") as HTMLInputElement).readOnly).toBe(false);
  });

  it.each([
    ["?invite=yes&email=a%40b.c", "a@b.c"],
    ["?email=a%40b.c", "a@b.c"],
  ])("%s is no invitation: sign-in, no note, the e-mail prefilled", (search, email) => {
    openAt(search);
    expect(screen.getByRole("heading").textContent).toBe("Welcome back!");
    expect(screen.queryByTestId("invite-note")).toBeNull();
    expect((screen.getByPlaceholderText("Email address") as HTMLInputElement).value).toBe(email);
  });

  it("an invitation without an organisation names a team", () => {
    openAt("?invite=true");
    expect(screen.getByTestId("invite-note").textContent).toBe("You've been invited to a team");
  });

  it("a preview image that fails to load gives way to the gradient box", () => {
    openAt("");
    fireEvent.error(screen.getByAltText("Druvo — Multi-agent AI command center"));
    expect(screen.queryByAltText("Druvo — Multi-agent AI command center")).toBeNull();
    expect(screen.getByText("Multi-agent AI command center").parentElement!.textContent).toBe("DruvoMulti-agent AI command center");
  });

  it("a weak password in sign-up shows its problem without a call", () => {
    openAt("");
    fireEvent.click(screen.getByRole("button", { name: "Sign up" }));
    fireEvent.change(screen.getByPlaceholderText("Create a password"), { target: { value: "Abcdefg1" } });
    submit("Continue");
    expect(screen.getByRole("alert").textContent).toBe("Password must contain a special character.");
    expect(signIn).not.toHaveBeenCalled();
  });

  it("sends the name only in sign-up and only when not empty, blanks unchanged", async () => {
    openAt("");
    fireEvent.change(screen.getByPlaceholderText("Email address"), { target: { value: "a@b.c" } });
    fireEvent.change(screen.getByPlaceholderText("Password"), { target: { value: "whatever1" } });
    signIn.mockResolvedValue({ signingIn: true });
    submit("Continue");
    await vi.waitFor(() => expect(signIn).toHaveBeenCalledTimes(1));
    expect(signIn).toHaveBeenLastCalledWith("password", { email: "a@b.c", password: "whatever1", flow: "signIn" });
    await screen.findByRole("button", { name: "Continue" });
    fireEvent.click(screen.getByRole("button", { name: "Sign up" }));
    fireEvent.change(screen.getByPlaceholderText("Full name"), { target: { value: "   " } });
    fireEvent.change(screen.getByPlaceholderText("Create a password"), { target: { value: "Abcdefg1!" } });
    submit("Continue");
    await vi.waitFor(() => expect(signIn).toHaveBeenCalledTimes(2));
    expect(signIn).toHaveBeenLastCalledWith("password", { email: "a@b.c", password: "Abcdefg1!", flow: "signUp", name: "   " });
  });

  it("the code flow: validation, a network failure mapped, then the verify step", async () => {
    openAt("");
    fireEvent.click(screen.getByRole("button", { name: "Email me a code instead" }));
    submit("Email me a code");
    expect(screen.getByRole("alert").textContent).toBe("Enter your email first.");
    fireEvent.change(screen.getByPlaceholderText("Email address"), { target: { value: "a@b.c" } });
    signIn.mockRejectedValueOnce(new TypeError("Failed to fetch"));
    submit("Email me a code");
    await screen.findByText("Can't reach Druvo right now. Check your connection and try again.");
    expect(console.error).toHaveBeenCalledWith("[druvo-auth] send code failed:", expect.any(TypeError));
    signIn.mockResolvedValueOnce({ signingIn: false });
    submit("Email me a code");
    await screen.findByText("We sent a 6-digit code to a@b.c. Enter it below.");
    expect(signIn).toHaveBeenLastCalledWith("email-code", { email: "a@b.c" });
    submit("Verify & sign in");
    expect(screen.getByRole("alert").textContent).toBe("Enter the code from your email.");
    fireEvent.change(screen.getByPlaceholderText("6-digit code"), { target: { value: "12 34-56x9" } });
    expect((screen.getByPlaceholderText("6-digit code") as HTMLInputElement).value).toBe("123456");
    signIn.mockRejectedValueOnce(new Error("something odd"));
    submit("Verify & sign in");
    await screen.findByText("That code didn't work — check it or request a new one.");
    expect(signIn).toHaveBeenLastCalledWith("email-code", { email: "a@b.c", code: "123456" });
    fireEvent.click(screen.getByRole("button", { name: "Use a different email / resend code" }));
    expect((screen.getByPlaceholderText("Email address") as HTMLInputElement).value).toBe("a@b.c");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    ["a click on the button", async (user: ReturnType<typeof userEvent.setup>) => user.click(screen.getByRole("button", { name: "Email me a code" }))],
    ["Enter in the e-mail field", async (user: ReturnType<typeof userEvent.setup>) => user.type(screen.getByPlaceholderText("Email address"), "{Enter}")],
  ])("the code field has the focus after %s, and the e-mail field after going back", async (_how, send) => {
    const user = userEvent.setup();
    openAt("?email=a%40b.c");
    await user.click(screen.getByRole("button", { name: "Email me a code instead" }));
    expect(document.activeElement).toBe(screen.getByPlaceholderText("Email address"));
    signIn.mockResolvedValueOnce({ signingIn: false });
    await send(user);
    const codeField = await screen.findByPlaceholderText("6-digit code");
    expect(document.activeElement).toBe(codeField);
    await user.click(screen.getByRole("button", { name: "Use a different email / resend code" }));
    expect(document.activeElement).toBe(screen.getByPlaceholderText("Email address"));
  });
});
