import { useCallback, useEffect } from "react";
import { api, runCall, useAction, useMutation, useQuery } from "../../../frame/backend";
import { useFormFill, useSettingsFrame, useTabForm } from "../common/settingsFrame";
import { withoutSecrets } from "../common/withoutSecrets";
import {
  afterSavedGit,
  brandUpdateArgs,
  fillBrandForm,
  fillGitForm,
  initialBrandForm,
  initialGitForm,
  testGitConnectionArgs,
  typedCredentials,
  updateGitConfigArgs,
} from "./workspaceForm";

const GIT_FORM = "workspace.git";
const BRAND_FORM = "workspace.brand";
const notSaving = () => false;

/** The "Workspace" tab's records, forms and calls. */
export function useWorkspaceSettings() {
  const frame = useSettingsFrame();
  const { setStatus, setSaving, setTesting } = frame;
  const git = useQuery(api.settings.getGitConfig, {});
  // Only this tab shows the brand, so only this tab subscribes to it.
  const brand = useQuery(api.settings.getBrandConfig, {});
  const [gitForm, setGitForm] = useTabForm(GIT_FORM, initialGitForm);
  const [brandForm, setBrandForm] = useTabForm(BRAND_FORM, initialBrandForm);
  const [brandSaving, setBrandSaving] = useTabForm("workspace.brandSaving", notSaving);
  useFormFill(GIT_FORM, initialGitForm, "gitConfig", git, fillGitForm);
  // Each time the tab is shown the brand arrives afresh and overwrites the
  // texts, so unsaved brand edits do not outlive the tab.
  useEffect(() => {
    if (brand) setBrandForm((form) => fillBrandForm(form, brand));
  }, [brand, setBrandForm]);

  const updateGitConfig = useMutation(api.settings.updateGitConfig);
  const testGitConnection = useAction(api.actions.testConnections.testGitConnection);
  const updateBrandConfig = useMutation(api.settings.updateBrandConfig);

  const saveGit = useCallback(async () => {
    setSaving(true);
    setStatus(null);
    const saved = await runCall(() => updateGitConfig(updateGitConfigArgs(gitForm)), {
      fallback: "Failed to save Git settings",
      shown: (message) => withoutSecrets(message, typedCredentials(gitForm)),
      quiet: true,
    });
    if (saved.ok) {
      setStatus({ type: "success", text: "Git settings saved!" });
      setGitForm(afterSavedGit);
    } else setStatus({ type: "error", text: saved.message });
    setSaving(false);
  }, [gitForm, setGitForm, setSaving, setStatus, updateGitConfig]);

  const testGit = useCallback(async () => {
    setTesting(true);
    setStatus(null);
    const secrets = typedCredentials(gitForm);
    const tested = await runCall(() => testGitConnection(testGitConnectionArgs(gitForm)), {
      fallback: "Connection test failed",
      shown: (message) => withoutSecrets(message, secrets),
      quiet: true,
    });
    if (tested.ok) setStatus({ type: tested.value.success ? "success" : "error", text: withoutSecrets(tested.value.message, secrets) });
    else setStatus({ type: "error", text: tested.message });
    setTesting(false);
  }, [gitForm, setStatus, setTesting, testGitConnection]);

  const saveBrand = useCallback(async () => {
    setBrandSaving(true);
    const saved = await runCall(() => updateBrandConfig(brandUpdateArgs(brandForm)), { fallback: "Failed to save brand voice", quiet: true });
    setStatus(saved.ok ? { type: "success", text: "Brand voice saved!" } : { type: "error", text: saved.message });
    setBrandSaving(false);
  }, [brandForm, setBrandSaving, setStatus, updateBrandConfig]);

  return { frame, git, gitForm, setGitForm, brandForm, setBrandForm, brandSaving, saveGit, testGit, saveBrand };
}

export type WorkspaceSettings = ReturnType<typeof useWorkspaceSettings>;
