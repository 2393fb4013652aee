import { useState, type CSSProperties } from "react";
import { FAVICON_SERVICES } from "../publicUrls";
import { letteredLogo } from "./hubModel";
import "./hub.css";

// A vendor's logo from the favicon services set for this build (the second
// asked for twice the size), else the lettered square in the name's colour
// (the colours are hub.css's, by data-colour).

const faviconUrl = (template: string, domain: string, size: number) => template.replace("{domain}", encodeURIComponent(domain)).replace("{size}", String(size));

export function IntegrationLogo({
  domain,
  name,
  size = 32,
  services = FAVICON_SERVICES,
}: {
  domain: string;
  name: string;
  size?: number;
  services?: readonly string[];
}) {
  const [failed, setFailed] = useState(0);
  const label = `${name} logo`;
  if (failed < services.length && domain) {
    const src = faviconUrl(services[failed]!, domain, failed === 0 ? size : size * 2);
    return <img src={src} alt={label} width={size} height={size} className="hub-logo-img" onError={() => setFailed((n) => n + 1)} />;
  }
  const { colour, letter } = letteredLogo(name);
  return (
    <span role="img" aria-label={label} data-colour={colour} className="hub-logo-letter" style={{ "--logo-size": `${size}px` } as CSSProperties}>
      {letter}
    </span>
  );
}
