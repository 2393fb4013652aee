import { useState } from "react";
import type { Integration } from "../../../frame/backend";
import { Loading } from "../../../frame/design";
import { IntegrationDetail } from "./IntegrationDetail";
import { IntegrationGrid } from "./IntegrationGrid";
import { NotificationChannelsPanel } from "./NotificationChannelsPanel";
import { OAuthBanner } from "./OAuthBanner";
import { useIntegrations } from "./useIntegrations";
import { useOAuthReturn } from "./useOAuthReturn";
import "./integrations.css";

// The organisation's connections to outside services: the grid of
// integrations with the notification channels, and one integration's detail.
export default function IntegrationsPanel() {
  const state = useIntegrations();
  const { banner, close } = useOAuthReturn(state.list);
  // The name chosen, and the record as it was clicked for when the list no longer holds it.
  const [chosen, setChosen] = useState<Integration | null>(null);
  const live = chosen ? (state.list?.find((i) => i.name === chosen.name) ?? chosen) : null;

  const back = () => {
    setChosen(null);
    state.setMessage(null);
  };

  return (
    <div data-testid="page-integrations" className="ig-page">
      {live ? (
        <IntegrationDetail integration={live} state={state} banner={banner} onCloseBanner={close} onBack={back} onLeave={() => setChosen(null)} />
      ) : (
        <>
          <OAuthBanner banner={banner} onClose={close} />
          {state.list === undefined ? <Loading className="ig-muted" label="Loading integrations…" /> : <IntegrationGrid list={state.list} onOpen={setChosen} />}
          <NotificationChannelsPanel />
        </>
      )}
    </div>
  );
}
