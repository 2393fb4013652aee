import { useState, type FormEvent } from "react";
import { useAuthActions } from "../backend";
import { mapAuthError } from "./authErrors";
import { cleanCode, readInvitation } from "./invitation";
import { checkPasswordStrength } from "./passwordStrength";
import "../design/design.css";
import "./signIn.css";
import { OutsideLink } from "../page";

type Mode = "signin" | "signup";
type Method = "password" | "code";
type CodeStep = "request" | "verify";

const TERMS_URL = "https://druvo.com/terms";
const PRIVACY_URL = "https://druvo.com/privacy";

// What a signed-out user sees. It never navigates by itself (except for the
// Google redirect): once a sign-in succeeds the provider holds the tokens and
// the shell replaces the page.
export function SignInPage() {
  const { signIn } = useAuthActions();
  const [invitation] = useState(() => readInvitation(window.location.search));
  const [mode, setMode] = useState<Mode>(invitation.invited ? "signup" : "signin");
  const [method, setMethod] = useState<Method>("password");
  const [codeStep, setCodeStep] = useState<CodeStep>("request");
  const [email, setEmail] = useState(invitation.email);
  const [password, setPassword] = useState("");
  const [name, setName] = useState("");
  const [code, setCode] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [notice, setNotice] = useState("");
  const [previewFailed, setPreviewFailed] = useState(false);

  const signup = mode === "signup";
  const emailReadOnly = invitation.invited && invitation.email !== "";

  const whileBusy = async (step: () => Promise<void>) => {
    setBusy(true);
    try {
      await step();
    } finally {
      setBusy(false);
    }
  };

  /** One sign-in call; a failure lands in the error box as its mapped text and is logged. */
  const attempt = async (call: () => Promise<unknown>, fallback: string, logLine: string): Promise<boolean> => {
    try {
      await call();
      return true;
    } catch (err) {
      setError(mapAuthError(err, fallback));
      console.error(logLine, err);
      return false;
    }
  };

  const sendCode = async (e: FormEvent) => {
    e.preventDefault();
    setError("");
    setNotice("");
    if (!email) {
      setError("Enter your email first.");
      return;
    }
    await whileBusy(async () => {
      const sent = await attempt(() => signIn("email-code", { email }), "Couldn't send the code. Try again in a moment.", "[druvo-auth] send code failed:");
      if (sent) {
        setCodeStep("verify");
        setNotice(`We sent a 6-digit code to ${email}. Enter it below.`);
      }
    });
  };

  const verifyCode = async (e: FormEvent) => {
    e.preventDefault();
    setError("");
    const trimmed = code.trim();
    if (trimmed === "") {
      setError("Enter the code from your email.");
      return;
    }
    await whileBusy(async () => {
      await attempt(
        () => signIn("email-code", { email, code: trimmed }),
        "That code didn't work — check it or request a new one.",
        "[druvo-auth] verify code failed:",
      );
    });
  };

  const submitPassword = async (e: FormEvent) => {
    e.preventDefault();
    setError("");
    if (signup) {
      const problem = checkPasswordStrength(password);
      if (problem !== undefined) {
        setError(problem);
        return;
      }
    }
    const params = { email, password, flow: signup ? "signUp" : "signIn", ...(signup && name !== "" ? { name } : {}) };
    await whileBusy(async () => {
      await attempt(
        () => signIn("password", params),
        signup ? "Unable to create account. Please try again." : "Invalid email or password.",
        "[druvo-auth] signIn failed:",
      );
    });
  };

  const google = async () => {
    setError("");
    await attempt(
      () => signIn("google", { redirectTo: "/" }),
      "Google sign-in failed. Try email and password, or contact support.",
      "[druvo-auth] google signIn failed:",
    );
  };

  const clearMessages = () => {
    setError("");
    setNotice("");
  };
  const useCodeMethod = () => {
    setMethod("code");
    setCodeStep("request");
    clearMessages();
  };
  const usePasswordMethod = () => {
    setMethod("password");
    setCodeStep("request");
    setCode("");
    clearMessages();
  };
  const restartCode = () => {
    setCodeStep("request");
    setCode("");
    clearMessages();
  };
  const switchMode = (next: Mode) => {
    setMode(next);
    setMethod("password");
    clearMessages();
  };

  return (
    <div className="druvo-signin">
      <div className="druvo-signin-left">
        <div className="druvo-signin-inner">
          <img src="/druvo.svg" alt="Druvo" className="druvo-signin-logo" />
          <h1>{signup ? "Welcome to Druvo!" : "Welcome back!"}</h1>
          <p className="druvo-signin-sub">
            {signup ? "Sign up to run AI agents that actually ship code — in minutes." : "Use Druvo to run AI agents that actually ship code — in minutes."}
          </p>

          {invitation.invited && (
            <div className="druvo-signin-invite" data-testid="invite-note">
              You've been invited to {invitation.orgName !== "" ? invitation.orgName : "a team"}
            </div>
          )}

          <button type="button" className="druvo-signin-google" onClick={() => void google()}>
            <GoogleMark />
            {signup ? "Sign up with Google" : "Sign in with Google"}
          </button>
          <div className="druvo-signin-divider">
            <span>or</span>
          </div>

          {error !== "" && (
            <div className="druvo-signin-error" role="alert">
              {error}
            </div>
          )}
          {notice !== "" && method === "code" && <div className="druvo-signin-notice">{notice}</div>}

          {method === "code" ? (
            <>
              {/* Keyed so that each step's field is its own element and takes the focus when the step opens. */}
              {codeStep === "request" ? (
                <form key="code-request" onSubmit={(e) => void sendCode(e)} className="druvo-signin-form">
                  <input type="email" placeholder="Email address" required autoFocus value={email} onChange={(e) => setEmail(e.target.value)} />
                  <button type="submit" className="druvo-signin-submit" disabled={busy}>
                    {busy ? "Sending..." : "Email me a code"}
                  </button>
                </form>
              ) : (
                <form key="code-verify" onSubmit={(e) => void verifyCode(e)} className="druvo-signin-form">
                  <input
                    className="druvo-signin-code"
                    inputMode="numeric"
                    autoComplete="one-time-code"
                    placeholder="6-digit code"
                    required
                    autoFocus
                    value={code}
                    onChange={(e) => setCode(cleanCode(e.target.value))}
                  />
                  <button type="submit" className="druvo-signin-submit" disabled={busy}>
                    {busy ? "Verifying..." : "Verify & sign in"}
                  </button>
                  <button type="button" className="druvo-signin-link" onClick={restartCode}>
                    Use a different email / resend code
                  </button>
                </form>
              )}
              <button type="button" className="druvo-signin-link" onClick={usePasswordMethod}>
                ← Use password instead
              </button>
            </>
          ) : (
            <>
              <form onSubmit={(e) => void submitPassword(e)} className="druvo-signin-form">
                {signup && <input type="text" placeholder="Full name" required autoFocus value={name} onChange={(e) => setName(e.target.value)} />}
                <input
                  type="email"
                  placeholder="Email address"
                  required
                  autoComplete="email"
                  readOnly={emailReadOnly}
                  autoFocus={!signup}
                  value={email}
                  onChange={(e) => setEmail(e.target.value)}
                />
                <input
                  type="password"
                  placeholder={signup ? "Create a password" : "Password"}
                  autoComplete={signup ? "new-password" : "current-password"}
                  required
                  minLength={8}
                  value={password}
                  onChange={(e) => setPassword(e.target.value)}
                />
                {signup && <p className="druvo-signin-hint">Min 8 chars, uppercase, number, and special character.</p>}
                <button type="submit" className="druvo-signin-submit" disabled={busy}>
                  {busy ? "Please wait..." : "Continue"}
                </button>
              </form>
              {!signup && (
                <button type="button" className="druvo-signin-link" onClick={useCodeMethod}>
                  Email me a code instead
                </button>
              )}
            </>
          )}

          <p className="druvo-signin-switch">
            {signup ? "Already have an account?" : "Don't have an account?"}{" "}
            <button type="button" className="druvo-signin-link inline" onClick={() => switchMode(signup ? "signin" : "signup")}>
              {signup ? "Log in" : "Sign up"}
            </button>
          </p>
        </div>
        <footer className="druvo-signin-foot">
          <OutsideLink href={TERMS_URL}>Terms of Service</OutsideLink>
          <OutsideLink href={PRIVACY_URL}>Privacy Policy</OutsideLink>
        </footer>
      </div>

      <div className="druvo-signin-right">
        {previewFailed ? (
          <div className="druvo-signin-preview-fallback">
            <img src="/mainicon.svg" alt="" width={64} height={64} />
            <strong>Druvo</strong>
            <span>Multi-agent AI command center</span>
          </div>
        ) : (
          <img className="druvo-signin-preview" src="/druvo-preview.png" alt="Druvo — Multi-agent AI command center" onError={() => setPreviewFailed(true)} />
        )}
        <div className="druvo-signin-badge badge-a">
          <span className="druvo-signin-dot" /> 15 agents online
        </div>
        <div className="druvo-signin-badge badge-b">
          <span>⚡</span> 55 tasks active
        </div>
      </div>
    </div>
  );
}

function GoogleMark() {
  return (
    <svg width="18" height="18" viewBox="0 0 48 48" aria-hidden="true">
      <path
        className="druvo-signin-google-top"
        d="M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"
      />
      <path
        className="druvo-signin-google-right"
        d="M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 7.09-10.36 7.09-17.65z"
      />
      <path
        className="druvo-signin-google-left"
        d="M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"
      />
      <path
        className="druvo-signin-google-bottom"
        d="M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"
      />
    </svg>
  );
}
