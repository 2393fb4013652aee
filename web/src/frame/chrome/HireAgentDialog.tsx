import { useState } from "react";
import { toast } from "sonner";
import { api, type Agent, type AgentTemplate, useMutation, useQuery, useCall } from "../backend";
import { Sticker, Dialog } from "../design";
import "./chrome.css";
import { canHire, groupByDepartment, planHire, type HireChoice } from "./hireModel";

export interface HireAgentDialogProps {
  dark: boolean;
  open: boolean;
  onClose: () => void;
  existingAgents: readonly Agent[];
  onHired: (agentId: string) => void;
}

/** A template's card, or the blank one (dashed); the chosen one is outlined. */
function cardClass(chosen: boolean, dashed = false): string {
  return `druvo-hire-card${dashed ? " druvo-hire-card-blank" : ""}${chosen ? " chosen" : ""}`;
}

interface HireForm {
  choice: HireChoice | null;
  setChoice(choice: HireChoice | null): void;
  name: string;
  setName(name: string): void;
  persona: string;
  setPersona(persona: string): void;
}

function Body({ onClose, existingAgents, onHired, form }: Omit<HireAgentDialogProps, "open" | "dark"> & { form: HireForm }) {
  const { choice, setChoice, name, setName, persona, setPersona } = form;
  const templates = useQuery(api.agents.getTemplates, {});
  const create = useMutation(api.agents.create);
  const { run, busy: hiring } = useCall();

  const taken = new Set(existingAgents.map((a) => a.agentId));
  const plan = choice ? planHire(choice, name, persona, taken) : null;
  const isChosen = (tpl: AgentTemplate) => choice?.kind === "template" && choice.template.id === tpl.id;

  let footText = "";
  if (choice?.kind === "template" && plan) footText = `Hiring ${plan.displayName} · ${plan.agentId}`;
  if (choice?.kind === "custom") footText = name.trim() === "" ? "Enter a name to continue" : `Hiring ${name.trim()}`;

  const hire = async () => {
    if (!plan || !canHire(choice, name, hiring)) return;
    const hired = await run(() => create(plan.args), { fallback: "Could not hire agent", quiet: true });
    if (!hired.ok) {
      toast.error("Could not hire agent", { description: hired.message });
      return;
    }
    toast.success(`Hired ${plan.displayName}`, {
      description: `Agent id · ${plan.agentId}. Open the live view to watch them work.`,
    });
    onHired(plan.agentId);
    onClose();
    setChoice(null);
    setName("");
    setPersona("");
  };

  return (
    <>
      <div className="druvo-hire-head">
        <div className="druvo-hire-head-row">
          <div className="druvo-hire-intro">
            <Sticker tone="coral" size={10}>
              HIRE AGENT
            </Sticker>
            <h2>Add someone to the fleet</h2>
            <p>Pick a role template or start blank. The agent is created in your org and ready to take tasks.</p>
          </div>
          <button type="button" aria-label="Close" onClick={onClose} className="druvo-hire-close">
            ✕
          </button>
        </div>
      </div>
      <div className="druvo-hire-body">
        {templates === undefined ? (
          <p className="druvo-hire-loading">Loading role templates…</p>
        ) : (
          groupByDepartment(templates).map(([dept, list]) => (
            <section key={dept} className="druvo-hire-department">
              <div className="druvo-hire-caption druvo-hire-department-name">{dept.toUpperCase()}</div>
              <div className="druvo-hire-grid">
                {list.map((tpl) => (
                  <button
                    key={tpl.id}
                    type="button"
                    data-template={tpl.id}
                    onClick={() => setChoice({ kind: "template", template: tpl })}
                    className={cardClass(isChosen(tpl))}
                  >
                    <div className="druvo-hire-card-head">
                      <span className="druvo-hire-icon">{tpl.icon || "🤖"}</span>
                      <strong className="druvo-hire-card-name">{tpl.name}</strong>
                      {taken.has(tpl.id) && <span className="druvo-hire-taken">+1</span>}
                    </div>
                    <div className="druvo-hire-persona">{tpl.persona}</div>
                    <div className="druvo-hire-caption druvo-hire-level">{(tpl.level ?? "").toUpperCase()}</div>
                  </button>
                ))}
              </div>
            </section>
          ))
        )}
        <div className="druvo-hire-caption druvo-hire-or">OR START BLANK</div>
        <button type="button" data-template="custom" onClick={() => setChoice({ kind: "custom" })} className={cardClass(choice?.kind === "custom", true)}>
          <strong className="druvo-hire-card-name">✦ Custom agent</strong>
          <div className="druvo-hire-blank-note">Name them yourself and write a short persona.</div>
        </button>
        {choice?.kind === "custom" && (
          <div className="druvo-hire-fields">
            <label className="druvo-hire-caption">
              NAME
              <input autoFocus value={name} onChange={(e) => setName(e.target.value)} placeholder="e.g. Nova · research lead" className="druvo-hire-field" />
            </label>
            <label className="druvo-hire-caption">
              PERSONA
              <textarea
                rows={3}
                value={persona}
                onChange={(e) => setPersona(e.target.value)}
                placeholder="What this agent is great at…"
                className="druvo-hire-field"
              />
            </label>
          </div>
        )}
      </div>
      <div className="druvo-hire-foot">
        <span data-testid="hire-summary" className="druvo-hire-summary">
          {footText}
        </span>
        <button type="button" onClick={onClose} className="druvo-hire-cancel">
          Cancel
        </button>
        <button type="button" disabled={!canHire(choice, name, hiring)} onClick={() => void hire()} className="druvo-hire-go">
          {hiring ? "Hiring…" : "＋ Hire agent"}
        </button>
      </div>
    </>
  );
}

/** The dialog that adds an agent to the organisation from a template or blank. */
// The form lives here, not in the dialog, so a cancelled or failed hire
// keeps its choice and fields for the next opening.
export function HireAgentDialog({ open, dark: _dark, ...rest }: HireAgentDialogProps) {
  const [choice, setChoice] = useState<HireChoice | null>(null);
  const [name, setName] = useState("");
  const [persona, setPersona] = useState("");
  if (!open) return null;
  return (
    <Dialog bare title="Hire agent" onClose={rest.onClose} className="druvo-hire-dialog" testId="hire">
      <Body {...rest} form={{ choice, setChoice, name, setName, persona, setPersona }} />
    </Dialog>
  );
}
