import { useCallback } from "react";
import { api, type UpdateExecutionConfigArgs, useMutation, useQuery, callMessage } from "../../../frame/backend";
import { switchWithStatus, useFormFill, useSettingsFrame, useTabForm } from "../common/settingsFrame";
import type { PolicyField } from "./executionData";
import { fillExecutionForm, initialExecutionForm, stateWord, toggleInList, type ExclusiveChange, type ExecutionForm, type Routing } from "./executionForm";
import { routingArgs } from "./routingModel";

// The execution form kept by the settings page, filled from the stored
// record, and the calls of the tab's controls with their status texts.

export const EXECUTION_FORM = "execution";

type BooleanField = { [K in keyof ExecutionForm]: ExecutionForm[K] extends boolean ? K : never }[keyof ExecutionForm];

export function useExecutionSettings() {
  const { setStatus, detectedBackends } = useSettingsFrame();
  const config = useQuery(api.settings.getExecutionConfig, {});
  const [form, setForm] = useTabForm(EXECUTION_FORM, initialExecutionForm);
  useFormFill(EXECUTION_FORM, initialExecutionForm, "executionConfig", config, fillExecutionForm);
  const update = useMutation(api.settings.updateExecutionConfig);
  const setFullAutonomy = useMutation(api.settings.setFullAutonomyDefault);

  const patch = useCallback((fields: Partial<ExecutionForm>) => setForm((f) => ({ ...f, ...fields })), [setForm]);
  const fail = useCallback((error: unknown, fallback: string) => setStatus({ type: "error", text: callMessage(error, fallback) }), [setStatus]);
  const succeed = useCallback((text: string) => setStatus({ type: "success", text }), [setStatus]);

  /** A switch of one field: flips at once, sets itself back on failure. */
  const flip = useCallback(
    (field: BooleanField, on: boolean, success: string) =>
      switchWithStatus(
        setStatus,
        (v) => patch({ [field]: v }),
        on,
        () => update({ [field]: on } as UpdateExecutionConfigArgs),
        success,
      ),
    [patch, setStatus, update],
  );

  /** A change of several fields in one call, rolled back as a whole. */
  const exclusive = useCallback(
    async (change: ExclusiveChange) => {
      patch(change.form);
      try {
        await update(change.args);
        succeed(change.success);
      } catch (error) {
        patch(change.rollback);
        fail(error, "Failed to update");
      }
    },
    [fail, patch, succeed, update],
  );

  const toggleEngine = useCallback(
    async (kind: "race" | "pool", id: string, on: boolean) => {
      const field = kind === "race" ? "parallelEngines" : "tokenMaxBackends";
      const before = form[field];
      const { list, success } = toggleInList(before, id, on, kind);
      patch({ [field]: list });
      try {
        await update({ [field]: list });
        succeed(success);
      } catch (error) {
        patch({ [field]: before });
        fail(error, "Failed to update");
      }
    },
    [fail, form, patch, succeed, update],
  );

  const flipPolicy = useCallback(
    async (field: PolicyField, label: string, on: boolean) => {
      const set = (v: boolean) =>
        setForm((f) => ({
          ...f,
          policies: { ...f.policies, [field]: v },
          // The service keeps full access off while plan approvals are required.
          ...(field === "policyRequireApprovals" && v ? { fullAutonomyDefault: false } : {}),
        }));
      set(on);
      try {
        await update({ [field]: on });
        succeed(`${label} ${on ? "on" : "off"}`);
      } catch (error) {
        setForm((f) => ({ ...f, policies: { ...f.policies, [field]: !on } }));
        fail(error, "Failed");
      }
    },
    [fail, setForm, succeed, update],
  );

  const flipFullAccess = useCallback(
    (on: boolean) =>
      switchWithStatus(
        setStatus,
        (v) => patch({ fullAutonomyDefault: v }),
        on,
        () => setFullAutonomy({ enabled: on }),
        on ? "Full access ON — tasks run without asking" : "Full access OFF — plan approval restored",
      ),
    [patch, setFullAutonomy, setStatus],
  );

  /** Sends fields and reports `success` (when given) or the error; sets nothing back. */
  const send = useCallback(
    async (args: UpdateExecutionConfigArgs, success: string | null, fallback = "Failed to update", quiet = false) => {
      try {
        await update(args);
        if (success !== null) succeed(success);
      } catch (error) {
        if (!quiet) fail(error, fallback);
      }
    },
    [fail, succeed, update],
  );

  const saveRouting = useCallback(
    async (routing: Routing) => {
      patch({ routing });
      try {
        await update(routingArgs(routing));
        setForm((f) => ({ ...f, routing: { ...f.routing, orchestration: routing.orchestration } }));
        succeed("Task routing saved");
      } catch (error) {
        fail(error, "Failed to save");
      }
    },
    [fail, patch, setForm, succeed, update],
  );

  const toggleSafetyRule = useCallback(
    async (field: BooleanField, on: boolean) => {
      patch({ [field]: on });
      try {
        await update({ [field]: on } as UpdateExecutionConfigArgs);
      } catch {
        patch({ [field]: !on });
      }
    },
    [patch, update],
  );

  return {
    config,
    form,
    setForm,
    patch,
    detectedBackends,
    flip,
    exclusive,
    toggleEngine,
    flipPolicy,
    flipFullAccess,
    send,
    saveRouting,
    toggleSafetyRule,
    stateWord,
  };
}

export type ExecutionSettings = ReturnType<typeof useExecutionSettings>;
