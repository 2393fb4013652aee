import { useId } from "react";
import { Button, Checkbox, Empty, Sticker, TabList, TextField } from "../../../frame/design";
import { categoryChipOrder, categoryLabel, emptyText, type IntegrationCard } from "./hubModel";
import { ConnectIntegrationDialog } from "./ConnectIntegrationDialog";
import { HubCard } from "./HubCard";
import { OAuthWaitingBanner } from "./OAuthWaitingBanner";
import { useIntegrationsHub } from "./useIntegrationsHub";
import "../settings.css";
import "./hub.css";
import { navigateTo } from "../../../frame/nav";

// Every outside tool the organisation's agents can use, in one list of
// cards: the native integrations, then the long tail through Composio.

function scrollToCustomMcp(): void {
  const panel = document.getElementById("mcp-catalog-panel");
  if (panel) panel.scrollIntoView({ behavior: "smooth" });
  else window.scrollTo({ top: document.body.scrollHeight, behavior: "smooth" });
}

export function IntegrationsHubView() {
  const hub = useIntegrationsHub();
  const tabsId = useId();
  const card = (c: IntegrationCard) => (
    <HubCard
      key={`${c.source}-${c.id}`}
      card={c}
      connected={hub.connected.has(c.id)}
      nickname={hub.names.get(c.id)}
      busyToolkit={hub.busyToolkit}
      onConnect={() => void hub.openConnect(c)}
      onDisconnect={() => void (c.source === "long-tail" ? hub.setToolkit(c, false) : hub.disconnectNative(c))}
      onManage={() => {
        navigateTo("settings", "integrations");
      }}
    />
  );
  const dialog = hub.dialogCard;
  const nothing = hub.shownNative.length === 0 && hub.shownLongTail.length === 0;

  return (
    <section className="hub" data-testid="integrations-hub" aria-labelledby="hub-heading">
      <header className="hub-header">
        <div>
          <h2 id="hub-heading">Integrations</h2>
          <p className="settings-muted">Connect the tools you use and let Druvo perform tasks across your stack.</p>
        </div>
        <Button onClick={scrollToCustomMcp}>＋ Add Custom MCP</Button>
      </header>

      {hub.shownNative.length > 0 && (
        <div className="hub-group" role="region" aria-label="Native integrations">
          <p className="hub-caption">
            <strong>Native integrations</strong> · Built by Druvo · One-click OAuth · Domain verbs
          </p>
          <div className="hub-grid">{hub.shownNative.map(card)}</div>
        </div>
      )}
      <hr className="hub-rule" />

      <div className="hub-search">
        <TextField
          hideLabel
          label="Search integrations"
          fieldClassName="hub-search-field"
          type="search"
          value={hub.search}
          placeholder={`Search from ${hub.totalCards}+ integrations (and ~3,000 more via Custom MCP)…`}
          onChange={(e) => hub.setSearch(e.target.value)}
        />
        <Checkbox checked={hub.connectedOnly} onChange={hub.setConnectedOnly} label="Connected only" />
      </div>
      <div className="hub-tabs">
        <TabList
          idBase={tabsId}
          withPanel={false}
          label="Integrations shown"
          tabLook="bare"
          tabs={[
            {
              id: "all",
              label: (
                <>
                  All integrations <span className="hub-count">{hub.totalCards}</span>
                </>
              ),
            },
            {
              id: "connected",
              label: (
                <>
                  Connected <span className="hub-count">{hub.connected.size}</span>
                </>
              ),
            },
          ]}
          selected={hub.connectedOnly ? "connected" : "all"}
          onSelect={(id) => hub.setConnectedOnly(id === "connected")}
        />
        <button type="button" className="settings-link" onClick={() => hub.setShowChips(!hub.showChips)}>
          {hub.showChips ? "Hide categories" : "More filters"}
        </button>
      </div>
      {hub.showChips && (
        <div className="hub-chips" role="group" aria-label="Categories">
          {["all", ...categoryChipOrder].map((key) => {
            const label = key === "all" ? "All" : categoryLabel(key);
            const selected = hub.category === key;
            return (
              <button key={key} type="button" aria-pressed={selected} className="hub-chip" onClick={() => hub.setCategory(key)}>
                {selected ? (
                  <Sticker tone="coral" rotate={-3}>
                    {label}
                  </Sticker>
                ) : (
                  label
                )}
              </button>
            );
          })}
        </div>
      )}
      {nothing && <Empty>{emptyText(hub.connectedOnly)}</Empty>}
      {hub.pendingOAuth && (
        <OAuthWaitingBanner
          pending={hub.pendingOAuth}
          onFinish={() => void hub.finishSetup()}
          onReopen={() => void hub.reopenOAuth()}
          onCancel={hub.cancelOAuth}
        />
      )}
      {hub.shownLongTail.length > 0 && (
        <div className="hub-group" role="region" aria-label="More integrations">
          <p className="hub-caption">
            <strong>More integrations</strong> · Routed via Composio · OAuth on first use
          </p>
          <div className="hub-grid">{hub.shownLongTail.map(card)}</div>
        </div>
      )}
      <p className="settings-muted hub-footnote">
        Long-tail integrations open Composio in a new tab for first-time OAuth. Native integrations connect inline (API-key) or via the per-vendor settings
        panel (OAuth). Tools become available to your agents on the next run.
      </p>
      {dialog && (
        <ConnectIntegrationDialog
          open
          providerName={dialog.name}
          providerId={dialog.id}
          source={dialog.source}
          authMode={dialog.authMode}
          apiKeyHint={dialog.apiKeyHint}
          credentialHelpUrl={dialog.credentialHelpUrl}
          defaultNickname={`Team's ${dialog.name}`}
          onClose={hub.closeDialog}
          onContinue={(details) => hub.saveConnection(dialog, details)}
        />
      )}
    </section>
  );
}
