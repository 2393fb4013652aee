import { useEffect, useState, type KeyboardEvent } from "react";
import { api, type Agent, type Device, useMutation, useCall } from "../../../frame/backend";
import { Button, Select, TextArea } from "../../../frame/design";
import { failedCall } from "./failed";
import { composerTask, defaultRunOn, missionTypes, runOnOptions, type MissionType } from "./model";

/** A quick box that creates a task and chooses where it runs. */
export function MissionComposer({
  devices,
  agents,
  cloudSandboxEnabled,
}: {
  devices: readonly Device[];
  agents: readonly Agent[];
  cloudSandboxEnabled: boolean;
}) {
  const create = useMutation(api.tasks.create);
  const [text, setText] = useState("");
  const [agent, setAgent] = useState("");
  const [type, setType] = useState<MissionType>("quick");
  const [runOn, setRunOn] = useState("any");
  const [picked, setPicked] = useState(false);
  const { busy: sending, run } = useCall();
  const options = runOnOptions(devices, cloudSandboxEnabled);

  // Until the user picks, the choice follows the fleet's default.
  useEffect(() => {
    if (!picked) setRunOn((current) => defaultRunOn(devices, current));
  }, [devices, picked]);

  const send = async () => {
    const args = composerTask(text, type, agent, runOn);
    if (!args || sending) return;
    const created = await run(() => create(args as Parameters<typeof create>[0]), failedCall(missionTypes.find((m) => m.type === type)!.done));
    if (!created.ok) return;
    setText("");
    setPicked(false);
    setRunOn((current) => defaultRunOn(devices, current));
  };

  const onKey = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      void send();
    }
  };

  return (
    <section aria-label="Mission composer" className="dv-panel dv-stack dv-composer">
      <TextArea
        label="Task"
        hideLabel
        rows={2}
        placeholder="What should the agent do?"
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={onKey}
      />
      <div className="dv-composer-bar">
        <Select label="Agent" fieldClassName="dv-pick" value={agent} onChange={(e) => setAgent(e.target.value)}>
          <option value="">Auto-assign</option>
          {agents.map((a) => (
            <option key={a._id} value={a.agentId || a._id}>
              {a.name || a.agentId || "Agent"}
            </option>
          ))}
        </Select>
        <Select
          label="Run on"
          fieldClassName="dv-pick"
          value={runOn}
          onChange={(e) => {
            setPicked(true);
            setRunOn(e.target.value);
          }}
          options={options}
        />
        <span role="group" aria-label="Type" className="dv-types">
          {missionTypes.map((m) => (
            <Button key={m.type} className="dv-type" aria-pressed={type === m.type} onClick={() => setType(m.type)}>
              {m.label}
            </Button>
          ))}
        </span>
        <span className="dv-grow" />
        <Button emphasis="soft" kind="primary" disabled={text.trim() === ""} busy={sending} busyLabel="Sending…" onClick={() => void send()}>
          Send
        </Button>
      </div>
    </section>
  );
}
