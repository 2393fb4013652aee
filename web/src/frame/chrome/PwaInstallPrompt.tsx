import { useEffect, useState } from "react";
import "./chrome.css";

const DISMISSED_KEY = "pwa-install-dismissed";

interface InstallOffer extends Event {
  prompt(): Promise<void>;
  userChoice: Promise<{ outcome: "accepted" | "dismissed" }>;
}

function readDismissed(): boolean {
  try {
    return window.localStorage.getItem(DISMISSED_KEY) === "true";
  } catch {
    return false;
  }
}

function isStandalone(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia("(display-mode: standalone)").matches;
}

/** A card offering to install the web application, when the browser offers it. */
export function PwaInstallPrompt() {
  const [offer, setOffer] = useState<InstallOffer | null>(null);
  const [dismissed, setDismissed] = useState(readDismissed);
  const [standalone] = useState(isStandalone);

  useEffect(() => {
    if (standalone) return;
    const onOffer = (e: Event) => {
      e.preventDefault();
      setOffer(e as InstallOffer);
    };
    window.addEventListener("beforeinstallprompt", onOffer);
    return () => window.removeEventListener("beforeinstallprompt", onOffer);
  }, [standalone]);

  if (standalone || !offer || dismissed) return null;

  const install = async () => {
    await offer.prompt();
    const choice = await offer.userChoice;
    if (choice.outcome === "accepted") setOffer(null);
  };
  const dismiss = () => {
    try {
      window.localStorage.setItem(DISMISSED_KEY, "true");
    } catch {
      // hidden for this page all the same
    }
    setDismissed(true);
  };

  return (
    <div data-testid="pwa-install" className="druvo-pwa-install" data-app-layer="">
      <div className="druvo-pwa-install-text">
        <div className="druvo-pwa-install-title">Install Druvo</div>
        <div className="druvo-pwa-install-note">Add to your home screen for quick access</div>
        <button type="button" className="druvo-pwa-install-button" onClick={() => void install()}>
          Install
        </button>
      </div>
      <button type="button" aria-label="Dismiss" onClick={dismiss} className="druvo-pwa-install-dismiss">
        ✕
      </button>
    </div>
  );
}
