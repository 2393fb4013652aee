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
    <div
      data-testid="pwa-install"
      className="druvo-pwa-install"
      style={{
        position: "fixed",
        right: 16,
        bottom: 16,
        zIndex: 45,
        width: 280,
        padding: "12px 14px",
        borderRadius: 12,
        display: "flex",
        gap: 10,
        alignItems: "flex-start",
      }}
    >
      <div style={{ flex: 1 }}>
        <div style={{ fontWeight: 600, fontSize: 14 }}>Install Druvo</div>
        <div style={{ fontSize: 12, opacity: 0.8, margin: "2px 0 8px" }}>Add to your home screen for quick access</div>
        <button type="button" className="druvo-pwa-install-button" onClick={() => void install()} style={{ padding: "5px 12px", borderRadius: 8, border: 0, fontWeight: 600, cursor: "pointer" }}>
          Install
        </button>
      </div>
      <button type="button" aria-label="Dismiss" onClick={dismiss} style={{ border: 0, background: "transparent", color: "inherit", cursor: "pointer" }}>
        ✕
      </button>
    </div>
  );
}
