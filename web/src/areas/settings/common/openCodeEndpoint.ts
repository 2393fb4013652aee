import { useCallback } from "react";
import { api, useMutation, useQuery } from "../../../frame/backend";
import { saveWithStatus, useFormFill, useSettingsFrame, useTabForm } from "./settingsFrame";

// The OpenCode endpoint: one form value, edited on the "AI & Models" tab and
// on the "Execution" tab, saved when either field loses focus.

const FORM = "openCodeEndpoint";
const initial = () => "";
const fill = (_current: string, record: { openCodeEndpoint?: string }) => record.openCodeEndpoint ?? "";

export function useOpenCodeEndpoint(): { value: string; setValue(text: string): void; save(): Promise<void> } {
  const { setStatus } = useSettingsFrame();
  const config = useQuery(api.settings.getExecutionConfig, {});
  const update = useMutation(api.settings.updateExecutionConfig);
  const [value, setValue] = useTabForm(FORM, initial);
  useFormFill(FORM, initial, "executionConfig", config, fill);
  // An emptied field is sent as "" and clears the stored endpoint.
  const save = useCallback(async () => {
    await saveWithStatus(setStatus, () => update({ openCodeEndpoint: value.trim() }), "Endpoint saved!", "Failed to update");
  }, [setStatus, update, value]);
  return { value, setValue, save };
}
