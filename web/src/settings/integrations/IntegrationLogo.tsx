import { useState } from "react";
import { palette } from "../../frame/design";
import { FAVICON_SERVICES } from "../publicUrls";
import { letteredLogo, type LogoColour } from "./hubModel";

// A vendor's logo from the favicon services set for this build (the second
// asked for twice the size), else the lettered square in the name's colour.

const colours: Record<LogoColour, string> = {
  indigo: palette.blue,
  emerald: palette.emerald,
  amber: palette.amber,
  rose: palette.rose,
  sky: palette.sky,
  violet: palette.violet,
  orange: palette.coral,
  teal: palette.green,
  fuchsia: palette.pink,
  lime: palette.yellow,
};

const faviconUrl = (template: string, domain: string, size: number) =>
  template.replace("{domain}", encodeURIComponent(domain)).replace("{size}", String(size));

export function IntegrationLogo({ domain, name, size = 32, services = FAVICON_SERVICES }: { domain: string; name: string; size?: number; services?: readonly string[] }) {
  const [failed, setFailed] = useState(0);
  const label = `${name} logo`;
  if (failed < services.length && domain) {
    const src = faviconUrl(services[failed]!, domain, failed === 0 ? size : size * 2);
    return <img src={src} alt={label} width={size} height={size} style={{ borderRadius: 6 }} onError={() => setFailed((n) => n + 1)} />;
  }
  const { colour, letter } = letteredLogo(name);
  return (
    <span
      role="img"
      aria-label={label}
      data-colour={colour}
      style={{
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        width: size,
        height: size,
        borderRadius: 6,
        background: colours[colour],
        color: palette.ink,
        fontWeight: 700,
        fontSize: size * 0.42,
        flex: "none",
      }}
    >
      {letter}
    </span>
  );
}
