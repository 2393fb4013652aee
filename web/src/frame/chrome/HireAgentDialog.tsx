import { useState } from "react";
import { toast } from "sonner";
import { api, type Agent, type AgentTemplate } from "../backend/api";
import { useMutation, useQuery } from "../backend/hooks";
import { Sticker } from "../design/atoms";
import { Dialog } from "../design/controls/Dialog";
import { hardShadow, palette } from "../design/palette";
import { accentVar, themeVar } from "../design/theme";
import "./chrome.css";
import { canHire, groupByDepartment, planHire, type HireChoice } from "./hireModel";

export interface HireAgentDialogProps {
  dark: boolean;
  open: boolean;
  onClose: () => void;
  existingAgents: readonly Agent[];
  onHired: (agentId: string) => void;
}

function cardStyle(chosen: boolean, dashed = false): React.CSSProperties {
  return {
    textAlign: "left",
    padding: "12px 14px",
    borderRadius: 12,
    border: `1.25px ${dashed ? "dashed" : "solid"} ${chosen ? themeVar("fg") : themeVar("line")}`,
    background: chosen ? themeVar("bgSoft") : themeVar("bg"),
    boxShadow: chosen ? hardShadow(accentVar("coral"), 2, 2) : "none",
    color: themeVar("fg"),
    cursor: "pointer",
    fontFamily: palette.sans,
  };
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
  const [hiring, setHiring] = useState(false);

  const taken = new Set(existingAgents.map((a) => a.agentId));
  const plan = choice ? planHire(choice, name, persona, taken) : null;
  const isChosen = (tpl: AgentTemplate) => choice?.kind === "template" && choice.template.id === tpl.id;

  let footText = "";
  if (choice?.kind === "template" && plan) footText = `Hiring ${plan.displayName} · ${plan.agentId}`;
  if (choice?.kind === "custom") footText = name.trim() === "" ? "Enter a name to continue" : `Hiring ${name.trim()}`;

  const hire = async () => {
    if (!plan || !canHire(choice, name, hiring)) return;
    setHiring(true);
    try {
      await create(plan.args);
      toast.success(`Hired ${plan.displayName}`, {
        description: `Agent id · ${plan.agentId}. Open the live view to watch them work.`,
      });
      onHired(plan.agentId);
      onClose();
      setChoice(null);
      setName("");
      setPersona("");
    } catch (err) {
      toast.error("Could not hire agent", { description: err instanceof Error ? err.message : String(err) });
    } finally {
      setHiring(false);
    }
  };

  const label: React.CSSProperties = { fontFamily: palette.mono, fontSize: 10, fontWeight: 600, letterSpacing: 1.2, color: themeVar("fgMuted") };
  const field: React.CSSProperties = {
    width: "100%",
    boxSizing: "border-box",
    padding: "8px 10px",
    borderRadius: 8,
    border: `1px solid ${themeVar("line")}`,
    background: themeVar("bgSoft"),
    color: themeVar("fg"),
    fontFamily: palette.sans,
    fontSize: 13,
    marginTop: 4,
  };

  return (
    <>
      <div style={{ position: "sticky", top: 0, background: themeVar("bg"), padding: "18px 22px 12px", borderBottom: `1px solid ${themeVar("line")}`, zIndex: 1 }}>
        <div style={{ display: "flex", alignItems: "flex-start", gap: 12 }}>
          <div style={{ flex: 1 }}>
            <Sticker bg={palette.coral} size={10}>
              HIRE AGENT
            </Sticker>
            <h2 style={{ margin: "10px 0 4px", fontSize: 22 }}>Add someone to the fleet</h2>
            <p style={{ margin: 0, fontSize: 13, color: themeVar("fgSoft") }}>
              Pick a role template or start blank. The agent is created in your org and ready to take tasks.
            </p>
          </div>
          <button type="button" aria-label="Close" onClick={onClose} style={{ border: 0, background: "transparent", color: themeVar("fg"), fontSize: 16, cursor: "pointer" }}>
            ✕
          </button>
        </div>
      </div>
      <div style={{ padding: "14px 22px" }}>
        {templates === undefined ? (
          <p style={{ color: themeVar("fgMuted"), fontSize: 13 }}>Loading role templates…</p>
        ) : (
          groupByDepartment(templates).map(([dept, list]) => (
            <section key={dept} style={{ marginBottom: 16 }}>
              <div style={{ ...label, marginBottom: 8 }}>{dept.toUpperCase()}</div>
              <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(200px, 1fr))", gap: 10 }}>
                {list.map((tpl) => (
                  <button
                    key={tpl.id}
                    type="button"
                    data-template={tpl.id}
                    onClick={() => setChoice({ kind: "template", template: tpl })}
                    style={cardStyle(isChosen(tpl))}
                  >
                    <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
                      <span style={{ fontSize: 18 }}>{tpl.icon || "🤖"}</span>
                      <strong style={{ fontSize: 14, flex: 1 }}>{tpl.name}</strong>
                      {taken.has(tpl.id) && <span style={{ fontFamily: palette.mono, fontSize: 10, color: accentVar("coral") }}>+1</span>}
                    </div>
                    <div
                      style={{
                        fontSize: 12,
                        color: themeVar("fgSoft"),
                        marginTop: 6,
                        display: "-webkit-box",
                        WebkitLineClamp: 2,
                        WebkitBoxOrient: "vertical",
                        overflow: "hidden",
                      }}
                    >
                      {tpl.persona}
                    </div>
                    <div style={{ ...label, marginTop: 8 }}>{(tpl.level ?? "").toUpperCase()}</div>
                  </button>
                ))}
              </div>
            </section>
          ))
        )}
        <div style={{ ...label, margin: "8px 0" }}>OR START BLANK</div>
        <button type="button" data-template="custom" onClick={() => setChoice({ kind: "custom" })} style={{ ...cardStyle(choice?.kind === "custom", true), width: "100%" }}>
          <strong style={{ fontSize: 14 }}>✦ Custom agent</strong>
          <div style={{ fontSize: 12, color: themeVar("fgSoft"), marginTop: 4 }}>Name them yourself and write a short persona.</div>
        </button>
        {choice?.kind === "custom" && (
          <div style={{ marginTop: 12, display: "grid", gap: 10 }}>
            <label style={label}>
              NAME
              <input autoFocus value={name} onChange={(e) => setName(e.target.value)} placeholder="e.g. Nova · research lead" style={field} />
            </label>
            <label style={label}>
              PERSONA
              <textarea rows={3} value={persona} onChange={(e) => setPersona(e.target.value)} placeholder="What this agent is great at…" style={field} />
            </label>
          </div>
        )}
      </div>
      <div
        style={{
          position: "sticky",
          bottom: 0,
          background: themeVar("bg"),
          borderTop: `1px solid ${themeVar("line")}`,
          padding: "12px 22px",
          display: "flex",
          alignItems: "center",
          gap: 10,
        }}
      >
        <span data-testid="hire-summary" style={{ flex: 1, fontSize: 12, color: themeVar("fgSoft") }}>
          {footText}
        </span>
        <button type="button" onClick={onClose} style={{ padding: "7px 12px", borderRadius: 8, border: `1px solid ${themeVar("line")}`, background: "transparent", color: themeVar("fg"), cursor: "pointer" }}>
          Cancel
        </button>
        <button
          type="button"
          disabled={!canHire(choice, name, hiring)}
          onClick={() => void hire()}
          style={{
            padding: "7px 14px",
            borderRadius: 8,
            border: 0,
            background: themeVar("fg"),
            color: themeVar("bg"),
            fontWeight: 600,
            cursor: canHire(choice, name, hiring) ? "pointer" : "not-allowed",
            opacity: canHire(choice, name, hiring) ? 1 : 0.45,
            boxShadow: hardShadow(accentVar("coral"), 2, 2),
          }}
        >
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
