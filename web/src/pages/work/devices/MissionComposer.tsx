import { useEffect, useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { api, type Agent, type Device } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../../frame/design";
import { Button } from "../projects/ui";
import { failedText } from "./failed";
import { composerTask, defaultRunOn, missionTypes, runOnOptions, type MissionType } from "./model";

/** A quick box that creates a task and chooses where it runs. */
export function MissionComposer({ devices, agents, cloudSandboxEnabled }: { devices: readonly Device[]; agents: readonly Agent[]; cloudSandboxEnabled: boolean }) {
  const t = useThemeTokens();
  const create = useMutation(api.tasks.create);
  const [text, setText] = useState("");
  const [agent, setAgent] = useState("");
  const [type, setType] = useState<MissionType>("quick");
  const [runOn, setRunOn] = useState("any");
  const [picked, setPicked] = useState(false);
  const [sending, setSending] = useState(false);
  const options = runOnOptions(devices, cloudSandboxEnabled);

  // Until the user picks, the choice follows the fleet's default.
  useEffect(() => {
    if (!picked) setRunOn((current) => defaultRunOn(devices, current));
  }, [devices, picked]);

  const send = async () => {
    const args = composerTask(text, type, agent, runOn);
    if (!args || sending) return;
    setSending(true);
    try {
      await create(args as Parameters<typeof create>[0]);
      setText("");
      setPicked(false);
      setRunOn((current) => defaultRunOn(devices, current));
      toast.success(missionTypes.find((m) => m.type === type)!.done);
    } catch (e) {
      toast.error(failedText(e));
    } finally {
      setSending(false);
    }
  };

  const onKey = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      void send();
    }
  };

  const field = { font: "inherit", fontSize: 13, padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bg, color: t.fg } as const;
  return (
    <section aria-label="Mission composer" style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft, display: "grid", gap: 8 }}>
      <textarea aria-label="Task" rows={2} placeholder="What should the agent do?" value={text} onChange={(e) => setText(e.target.value)} onKeyDown={onKey} style={{ ...field, resize: "vertical" }} />
      <div style={{ display: "flex", gap: 8, flexWrap: "wrap", alignItems: "center" }}>
        <label style={{ fontSize: 12, display: "inline-flex", gap: 4, alignItems: "center" }}>
          Agent
          <select aria-label="Agent" value={agent} onChange={(e) => setAgent(e.target.value)} style={field}>
            <option value="">Auto-assign</option>
            {agents.map((a) => (
              <option key={a._id} value={a.agentId || a._id}>
                {a.name || a.agentId || "Agent"}
              </option>
            ))}
          </select>
        </label>
        <label style={{ fontSize: 12, display: "inline-flex", gap: 4, alignItems: "center" }}>
          Run on
          <select
            aria-label="Run on"
            value={runOn}
            onChange={(e) => {
              setPicked(true);
              setRunOn(e.target.value);
            }}
            style={field}
          >
            {options.map((o) => (
              <option key={o.value} value={o.value}>
                {o.label}
              </option>
            ))}
          </select>
        </label>
        <span role="group" aria-label="Type" style={{ display: "inline-flex", gap: 4 }}>
          {missionTypes.map((m) => (
            <button
              key={m.type}
              type="button"
              aria-pressed={type === m.type}
              onClick={() => setType(m.type)}
              style={{ font: "inherit", fontSize: 12, padding: "3px 10px", borderRadius: 999, border: `1px solid ${type === m.type ? palette.blue : t.line}`, background: type === m.type ? t.bg : "transparent", color: t.fg, cursor: "pointer" }}
            >
              {m.label}
            </button>
          ))}
        </span>
        <span style={{ flex: 1 }} />
        <Button kind="primary" disabled={text.trim() === "" || sending} onClick={() => void send()}>
          {sending ? "Sending…" : "Send"}
        </Button>
      </div>
    </section>
  );
}
