import { useCallback, useEffect } from "react";
import { api } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { useAction, useMutation, useQuery } from "../../frame/backend/hooks";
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
    try {
      await updateGitConfig(updateGitConfigArgs(gitForm));
      setStatus({ type: "success", text: "Git settings saved!" });
      setGitForm(afterSavedGit);
    } catch (error) {
      setStatus({ type: "error", text: withoutSecrets(callMessage(error, "Failed to save Git settings"), typedCredentials(gitForm)) });
    } finally {
      setSaving(false);
    }
  }, [gitForm, setGitForm, setSaving, setStatus, updateGitConfig]);

  const testGit = useCallback(async () => {
    setTesting(true);
    setStatus(null);
    const secrets = typedCredentials(gitForm);
    try {
      const answer = await testGitConnection(testGitConnectionArgs(gitForm));
      setStatus({ type: answer.success ? "success" : "error", text: withoutSecrets(answer.message, secrets) });
    } catch (error) {
      setStatus({ type: "error", text: withoutSecrets(callMessage(error, "Connection test failed"), secrets) });
    } finally {
      setTesting(false);
    }
  }, [gitForm, setStatus, setTesting, testGitConnection]);

  const saveBrand = useCallback(async () => {
    setBrandSaving(true);
    try {
      await updateBrandConfig(brandUpdateArgs(brandForm));
      setStatus({ type: "success", text: "Brand voice saved!" });
    } catch (error) {
      setStatus({ type: "error", text: callMessage(error, "Failed to save brand voice") });
    } finally {
      setBrandSaving(false);
    }
  }, [brandForm, setBrandSaving, setStatus, updateBrandConfig]);

  return { frame, git, gitForm, setGitForm, brandForm, setBrandForm, brandSaving, saveGit, testGit, saveBrand };
}

export type WorkspaceSettings = ReturnType<typeof useWorkspaceSettings>;
