import type { OAuthBanner as Banner } from "./model";
import { Notice } from "./Notice";

export function OAuthBanner({ banner, onClose }: { banner: Banner | null; onClose: () => void }) {
  if (!banner) return null;
  return (
    <div data-testid="oauth-banner">
      <Notice error={banner.kind === "error"} onClose={onClose}>
        {banner.text}
      </Notice>
    </div>
  );
}
