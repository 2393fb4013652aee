import { useCallback } from "react";
import { api, useAction, useMutation, useQuery, runCall } from "../../../frame/backend";
import { launchConfirmText, newLaunchLines } from "./mcpToolsModel";
import { useFormFill, useSettingsFrame, useTabForm } from "../common/settingsFrame";
import { askToConfirm } from "../../../frame/design";
import {
  afterSavedKeys,
  fillAiForm,
  fillEscalationForm,
  fillTriageForm,
  initialAiForm,
  initialEscalationForm,
  initialTriageForm,
  testConnectionArgs,
  updateAiConfigArgs,
  withoutKeys,
} from "./aiForm";

// The AI form, which the agents tab edits too (its MCP entries), kept by the
// page and filled from the AI configuration whenever that arrives or changes.
export const AI_FORM = "ai";

export function useAiForm() {
  const config = useQuery(api.settings.getAIConfig, {});
  const [form, setForm] = useTabForm(AI_FORM, initialAiForm);
  useFormFill(AI_FORM, initialAiForm, "aiConfig", config, fillAiForm);
  return { config, form, setForm };
}

/** The "AI & Models" tab's records, forms and calls. */
export function useAiSettings() {
  const frame = useSettingsFrame();
  const { config, form, setForm } = useAiForm();
  const triage = useQuery(api.triage.getConfig, {});
  const recommendations = useQuery(api.triage.getRecommendations, {});
  const escalation = useQuery(api.settings.getEscalationConfig, {});
  const [triageForm, setTriageForm] = useTabForm("ai.triage", initialTriageForm);
  const [escalationForm, setEscalationForm] = useTabForm("ai.escalation", initialEscalationForm);
  useFormFill("ai.triage", initialTriageForm, "triageConfig", triage, fillTriageForm);
  useFormFill("ai.escalation", initialEscalationForm, "escalationConfig", escalation, fillEscalationForm);

  const updateAIConfig = useMutation(api.settings.updateAIConfig);
  const testAIConnection = useAction(api.actions.testConnections.testAIConnection);
  const updateTriage = useMutation(api.settings.updateTriageConfig);
  const recompute = useAction(api.actions.computeTriageStats.triggerRecompute);
  const updateEscalation = useMutation(api.settings.updateEscalationConfig);
  const { setStatus, setSaving, setTesting } = frame;

  const saveAi = useCallback(async () => {
    // Until the stored configuration has arrived the form holds defaults, and
    // saving them would overwrite what is stored.
    if (config === undefined) return;
    // A launch line that every agent computer will start is confirmed first.
    const lines = newLaunchLines(form.mcpServers, config?.mcpServers);
    if (lines.length > 0 && !(await askToConfirm(launchConfirmText(lines)))) return;
    setSaving(true);
    setStatus(null);
    const saved = await runCall(() => updateAIConfig(updateAiConfigArgs(form)), {
      fallback: "Failed to save AI settings",
      shown: (message) => withoutKeys(message, form.keys),
      quiet: true,
    });
    if (saved.ok) {
      setStatus({ type: "success", text: "AI settings saved!" });
      setForm(afterSavedKeys);
    } else setStatus({ type: "error", text: saved.message });
    setSaving(false);
  }, [config, form, setForm, setSaving, setStatus, updateAIConfig]);

  const testAi = useCallback(async () => {
    setTesting(true);
    setStatus(null);
    const tested = await runCall(() => testAIConnection(testConnectionArgs(form)), {
      fallback: "Connection test failed",
      shown: (message) => withoutKeys(message, form.keys),
      quiet: true,
    });
    if (tested.ok) setStatus({ type: tested.value.success ? "success" : "error", text: withoutKeys(tested.value.message, form.keys) });
    else setStatus({ type: "error", text: tested.message });
    setTesting(false);
  }, [form, setStatus, setTesting, testAIConnection]);

  // These sections report nothing on the page: a failure leaves the form as it was.
  const saveTriage = useCallback(
    () =>
      updateTriage({ enabled: triageForm.enabled, bias: triageForm.bias, overrides: triageForm.overrides }).then(
        () => undefined,
        () => undefined,
      ),
    [triageForm, updateTriage],
  );
  const recomputeTriage = useCallback(
    () =>
      recompute({}).then(
        () => undefined,
        () => undefined,
      ),
    [recompute],
  );
  const saveEscalation = useCallback(
    () =>
      updateEscalation({ enabled: escalationForm.enabled, levels: escalationForm.levels }).then(
        () => undefined,
        () => undefined,
      ),
    [escalationForm, updateEscalation],
  );

  return {
    frame,
    config,
    form,
    setForm,
    triage,
    recommendations,
    triageForm,
    setTriageForm,
    escalationForm,
    setEscalationForm,
    saveAi,
    testAi,
    saveTriage,
    recomputeTriage,
    saveEscalation,
  };
}

export type AiSettings = ReturnType<typeof useAiSettings>;
