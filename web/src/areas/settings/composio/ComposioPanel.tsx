import { useState } from "react";
import { toast } from "sonner";
import { api, type ComposioUpdate, useCall, useMutation, useQuery } from "../../../frame/backend";
import { OutsideLink } from "../../../frame/page";
import { Button, Loading, TextField, Checkbox } from "../../../frame/design";
import { useFormFill, useTabForm } from "../common/settingsFrame";
import { COMPOSIO_APPS_URL, HOSTED_APP_URL, withoutScheme } from "../publicUrls";
import { composioToolkits, customToolkits, slugOf, toggled } from "./composioModel";
import "../integrations/hub.css";
import "./composio.css";

// The "Composio" tab: whether the long tail of tools is offered, the user id
// connections are scoped under, and the enabled toolkits. Every change saves
// one field.

interface ComposioForm {
  enabled: boolean;
  userId: string;
  enabledToolkits: string[];
}

const initialForm = (): ComposioForm => ({ enabled: false, userId: "", enabledToolkits: [] });
const fill = (_form: ComposioForm, r: { enabled: boolean; userId?: string; enabledToolkits?: string[] }): ComposioForm => ({
  enabled: r.enabled === true,
  userId: r.userId ?? "",
  enabledToolkits: r.enabledToolkits ?? [],
});

export default function ComposioPanel() {
  const settings = useQuery(api.settings.getComposioSettings, {});
  const save = useMutation(api.settings.setComposioConfig);
  const [form, setForm] = useTabForm("composio", initialForm);
  useFormFill("composio", initialForm, "composioSettings", settings, fill);
  const [slug, setSlug] = useState("");
  const { busy: saving, run } = useCall();
  if (settings === undefined) return <Loading />;

  const send = async (change: Partial<ComposioForm>, update: ComposioUpdate) => {
    setForm((f) => ({ ...f, ...change }));
    await run(() => save(update), { fallback: "Save failed", success: "Composio settings saved" });
  };
  const toggle = (s: string) => {
    const next = toggled(form.enabledToolkits, s);
    void send({ enabledToolkits: next }, { enabledToolkits: next });
  };
  const add = () => {
    const next = slugOf(slug);
    if (next === "") return;
    if (form.enabledToolkits.includes(next)) {
      toast.error("Already in your list");
      return;
    }
    setSlug("");
    const list = [...form.enabledToolkits, next];
    void send({ enabledToolkits: list }, { enabledToolkits: list });
  };
  const custom = customToolkits(form.enabledToolkits);

  return (
    <section className="settings-section" aria-labelledby="composio-heading" data-testid="settings-composio">
      <div className="settings-spread">
        <h2 id="composio-heading">
          Composio{" "}
          <span className="settings-badge" data-tone="none">
            Long tail
          </span>
        </h2>
        <Checkbox
          checked={form.enabled}
          disabled={saving}
          onChange={(checked) => void send({ enabled: checked }, { enabled: checked })}
          label={form.enabled ? "Enabled" : "Disabled"}
        />
      </div>
      <p className="settings-lead">
        3,200+ thin OAuth wrappers. Use for tools we don't deep-integrate. Stripe / GitHub / Notion / Slack / HubSpot / Linear are auto-filtered here — those
        route through Deep Integrations.
      </p>
      {!settings?.hasServerKey && (
        <p className="composio-warning" role="note">
          <strong>COMPOSIO_API_KEY missing on the server.</strong> Set the environment variable on {withoutScheme(HOSTED_APP_URL)} before enabling — Composio
          tool calls will fail silently without it. (Currently configurable via <code className="settings-code">/opt/quorvex/.env</code> on the host.)
        </p>
      )}
      <TextField
        fieldClassName="hub-field"
        label="Composio user ID"
        value={form.userId}
        placeholder="druvo_org_<orgId> (auto-derived if blank)"
        onChange={(e) => setForm((f) => ({ ...f, userId: e.target.value }))}
        onBlur={(e) => void send({ userId: e.target.value }, { userId: e.target.value })}
      />
      <p className="settings-muted">
        Composio uses this to scope OAuth connections per user. Default derived from your org ID is fine for single-tenant setups.
      </p>
      <p className="settings-label">Enabled toolkits ({form.enabledToolkits.length})</p>
      <div className="composio-picks" role="group" aria-label="Quick picks">
        {composioToolkits.map((t) => (
          <Button key={t.slug} aria-pressed={form.enabledToolkits.includes(t.slug)} disabled={saving} onClick={() => toggle(t.slug)}>
            {t.emoji} {t.label}
          </Button>
        ))}
      </div>
      {custom.length > 0 && (
        <>
          <p className="settings-label">Custom toolkits</p>
          <div className="composio-picks" role="group" aria-label="Custom toolkits">
            {custom.map((s) => (
              <Button key={s} aria-pressed="true" title="Click to remove" disabled={saving} onClick={() => toggle(s)}>
                {s} ×
              </Button>
            ))}
          </div>
        </>
      )}
      <div className="settings-row">
        <TextField
          hideLabel
          label="Add toolkit slug"
          value={slug}
          placeholder="Add toolkit slug (e.g. ahrefs, supabase, posthog)"
          onChange={(e) => setSlug(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") add();
          }}
        />
        <Button disabled={saving || slug.trim() === ""} onClick={add}>
          Add
        </Button>
      </div>
      <p className="settings-muted">
        Browse the full catalog at{" "}
        <OutsideLink className="settings-link" href={COMPOSIO_APPS_URL}>
          {withoutScheme(COMPOSIO_APPS_URL)}
        </OutsideLink>
        . Connect accounts there — Druvo reads back the connection.
      </p>
      <p className="settings-muted">
        <strong>How it loads:</strong> When a task starts with cloud tool-use enabled, Druvo fetches your active Composio tools and adds them after
        deep-integration tools. Empty toolkits list means "all" (capped at 200 tools for context-size sanity).
      </p>
    </section>
  );
}
