import { Suspense, useEffect, useMemo, useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { lazyPage, type LazyPage } from "../../../frame/page";
import { StatusLine } from "../../../frame/design";
import { detectBackendsCached } from "../common/detectBackends";
import { FormStore } from "../common/formStore";
import { SettingsFrameProvider, type SettingsFrame, type StatusMessage } from "../common/settingsFrame";
import { initialSettingsTab, SETTINGS_TAB_STORAGE_KEY, settingsAddressToWrite, tabKeyFromAddress } from "../common/tabAddress";
import { settingsTabs, type SettingsTabKey } from "./settingsTabs";
import "../settings.css";

const panels = new Map<string, LazyPage<object>>(settingsTabs.map((tab) => [tab.key, lazyPage(tab.load)] as const));

function readStoredTab(): string | null {
  return window.sessionStorage.getItem(SETTINGS_TAB_STORAGE_KEY);
}

// The tab the page will open on starts loading with the page's own code,
// while the shell still fades the old page out: shown later, its panel
// would wait out the loading line's minimum time first.
if (typeof window !== "undefined") panels.get(initialSettingsTab(window.location, readStoredTab))?.preload();

function rememberTab(key: SettingsTabKey): void {
  try {
    window.sessionStorage.setItem(SETTINGS_TAB_STORAGE_KEY, key);
  } catch {
    // the address still names the tab
  }
  const next = settingsAddressToWrite(window.location, key);
  if (next !== null) window.history.replaceState(window.history.state, "", next);
}

function ActivePanel({ tab }: { tab: SettingsTabKey }) {
  const Panel = panels.get(tab)!;
  const label = settingsTabs.find((t) => t.key === tab)?.label ?? tab;
  return (
    <Suspense fallback={<p className="settings-muted">Loading {label}…</p>}>
      <Panel />
    </Suspense>
  );
}

/** The settings page: the tab column, the status line and the active tab, with the state the tabs share. */
export function SettingsView() {
  const [tab, setTab] = useState<SettingsTabKey>(() => initialSettingsTab(typeof window === "undefined" ? null : window.location, readStoredTab));
  const [status, setStatus] = useState<StatusMessage | null>(null);
  const [saving, setSaving] = useState(false);
  const [testing, setTesting] = useState(false);
  const [detectedBackends, setDetectedBackends] = useState<string[] | null>(null);
  const [forms] = useState(() => new FormStore());

  // Read by several tabs, so kept while the page is open; the tabs' own
  // records are subscribed by their panels.
  useQuery(api.settings.getAIConfig, {});
  useQuery(api.settings.getGitConfig, {});
  useQuery(api.users.me, {});
  const executionConfig = useQuery(api.settings.getExecutionConfig, {});

  useEffect(() => {
    if (executionConfig === undefined) return;
    let current = true;
    void detectBackendsCached().then((list) => {
      if (current && list) setDetectedBackends(list);
    });
    return () => {
      current = false;
    };
  }, [executionConfig]);

  useEffect(() => rememberTab(tab), [tab]);

  useEffect(() => {
    const onHashChange = () => {
      const key = tabKeyFromAddress(window.location);
      if (key) setTab(key);
    };
    window.addEventListener("hashchange", onHashChange);
    return () => window.removeEventListener("hashchange", onHashChange);
  }, []);

  const frame = useMemo<SettingsFrame>(
    () => ({ status, setStatus, saving, setSaving, testing, setTesting, detectedBackends, selectTab: setTab, forms }),
    [status, saving, testing, detectedBackends, forms],
  );

  return (
    <SettingsFrameProvider frame={frame}>
      <div className="settings-page" data-testid="page-settings">
        <h1>Settings</h1>
        {status && <StatusLine message={status} onClose={() => setStatus(null)} />}
        <div className="settings-columns">
          <nav className="settings-nav" aria-label="Settings sections">
            {settingsTabs.map((t) => (
              <button key={t.key} type="button" aria-current={t.key === tab ? "page" : undefined} onClick={() => setTab(t.key)}>
                {t.label}
              </button>
            ))}
            <p className="settings-tip">
              Tip: Cmd+K to jump to any section, or share <code className="settings-code">#settings/{tab}</code>
            </p>
          </nav>
          <div className="settings-content">
            <ActivePanel key={tab} tab={tab} />
          </div>
        </div>
      </div>
    </SettingsFrameProvider>
  );
}
