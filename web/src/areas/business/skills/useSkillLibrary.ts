import { useEffect, useRef, useState } from "react";
import { useLater } from "../common/useLater";
import { api, type Skill, type SkillBundle, runCall, skip, useBackendAuth, useMutation, useQuery } from "../../../frame/backend";
import { agentFormOf, bundleBanner, createAgentArgs, isMcpServerSkill, listArgs, mcpServerOf, type AgentForm } from "./model";

export const settleMs = 300;
export const markMs = 400;
export const syncChipMs = 6_000;
export const bannerMs = 4_500;

export type Mark = "installing" | "uninstalling";

export interface AgentDialog {
  skill: Skill;
  form: AgentForm;
  busy: boolean;
  error: string | null;
}

// The skill library's state: the settled search and the catalog, seeding,
// install and uninstall with their MCP server calls, the agent dialog, the
// catalog sync and the bundle installs.
export function useSkillLibrary() {
  const signedIn = useBackendAuth().isAuthenticated;
  const [search, setSearch] = useState("");
  const [settled, setSettled] = useState("");
  useEffect(() => {
    const t = setTimeout(() => setSettled(search), settleMs);
    return () => clearTimeout(t);
  }, [search]);

  const skills = useQuery(api.skills.list, signedIn ? listArgs(settled) : skip);
  const bundles = useQuery(api.skills.listBundles, signedIn ? {} : skip);
  const counted = useQuery(api.skills.countInstalled, signedIn ? {} : skip);
  const current = useRef<readonly Skill[] | undefined>(undefined);
  current.current = skills;

  const seed = useMutation(api.skills.seed);
  const seedHermes = useMutation(api.skills.seedHermesSkills);
  const install = useMutation(api.skills.install);
  const uninstall = useMutation(api.skills.uninstall);
  const toggleEnabled = useMutation(api.skills.toggleEnabled);
  const installBundle = useMutation(api.skills.installBundle);
  const linkAgent = useMutation(api.skills.linkAgent);
  const createAgent = useMutation(api.agents.create);
  const addServer = useMutation(api.settings.addMCPServer);
  const removeServer = useMutation(api.settings.removeMCPServer);
  const later = useLater();

  // An empty answer seeds the catalog, once per settled text during this visit:
  // a search without a match stays empty after seeding and must not seed again.
  const seededFor = useRef(new Set<string>());
  useEffect(() => {
    if (!signedIn || skills === undefined || skills.length > 0 || seededFor.current.has(settled)) return;
    seededFor.current.add(settled);
    void runCall(() => seed({}), { fallback: "Failed to load the skill catalog" });
  }, [signedIn, skills, settled, seed]);

  const [marks, setMarks] = useState<Record<string, Mark>>({});
  const mark = (id: string, m: Mark | null) =>
    setMarks((all) => {
      const { [id]: _gone, ...rest } = all;
      return m ? { ...rest, [id]: m } : rest;
    });
  const [agentDialog, setAgentDialog] = useState<AgentDialog | null>(null);
  /** An MCP server skill waiting for the user to confirm the command its install hands to the agents. */
  const [confirming, setConfirming] = useState<Skill | null>(null);

  async function runInstall(skill: Skill) {
    mark(skill._id, "installing");
    const installed = await runCall(() => install({ skillId: skill._id }), { fallback: "Something went wrong", shown: (m) => `Install failed: ${m}` });
    if (installed.ok) {
      if (isMcpServerSkill(skill) && current.current?.some((s) => s._id === skill._id)) {
        // The skill stays installed when its server could not be added.
        await runCall(() => addServer({ server: mcpServerOf(skill) }), { fallback: "Something went wrong", shown: (m) => `MCP server not added: ${m}` });
      }
      const still = current.current?.find((s) => s._id === skill._id);
      if (still) setAgentDialog({ skill: still, form: agentFormOf(still), busy: false, error: null });
    }
    later(() => mark(skill._id, null), markMs);
  }

  /** Install; an MCP server skill asks first, showing the command that will be stored. */
  function requestInstall(skill: Skill) {
    if (isMcpServerSkill(skill)) setConfirming(skill);
    else void runInstall(skill);
  }

  function confirmInstall() {
    const skill = confirming;
    setConfirming(null);
    if (skill) void runInstall(skill);
  }

  async function runUninstall(skill: Skill) {
    mark(skill._id, "uninstalling");
    if (isMcpServerSkill(skill)) {
      // The skill is uninstalled even when its server could not be removed.
      await runCall(() => removeServer({ serverId: skill.slug }), { fallback: "Failed to remove the MCP server" });
    }
    await runCall(() => uninstall({ skillId: skill._id }), { fallback: "Something went wrong", shown: (m) => `Uninstall failed: ${m}` });
    later(() => mark(skill._id, null), markMs);
  }

  async function submitAgent() {
    if (!agentDialog) return;
    const { skill, form } = agentDialog;
    setAgentDialog({ ...agentDialog, busy: true, error: null });
    const created = await runCall(
      async () => {
        await createAgent(createAgentArgs(form));
        await linkAgent({ skillId: skill._id, agentId: form.agentId });
      },
      { fallback: "Failed to create agent" },
    );
    // A failure keeps the dialog with what was typed and says why in it too.
    if (created.ok) setAgentDialog(null);
    else setAgentDialog((d) => d && { ...d, busy: false, error: created.message });
  }

  const [syncing, setSyncing] = useState(false);
  const [syncResult, setSyncResult] = useState<{ added: number; total: number } | null>(null);
  async function sync() {
    setSyncing(true);
    const synced = await runCall(() => seedHermes({}), { fallback: "Failed to sync the skill catalog" });
    if (synced.ok) {
      setSyncResult({ added: synced.value?.added ?? 0, total: synced.value?.total ?? 0 });
      later(() => setSyncResult(null), syncChipMs);
    }
    setSyncing(false);
  }

  const [bundleBusy, setBundleBusy] = useState<string | null>(null);
  const [banner, setBanner] = useState<string | null>(null);
  const bannerRound = useRef(0);
  async function installPack(bundle: SkillBundle) {
    if (bundle.skillCount === 0) return;
    setBundleBusy(bundle.id);
    const round = ++bannerRound.current;
    const installed = await runCall(() => installBundle({ bundleId: bundle.id }), { fallback: "Bundle install failed" });
    if (installed.ok) {
      setBanner(bundleBanner(bundle, installed.value?.installed ?? 0));
      // Only the latest result's banner goes away by itself.
      later(() => round === bannerRound.current && setBanner(null), bannerMs);
    } else setBanner("Bundle install failed — check console");
    setBundleBusy(null);
  }

  return {
    search,
    setSearch,
    skills,
    bundles,
    counted,
    marks,
    requestInstall,
    confirming,
    confirmInstall,
    cancelInstall: () => setConfirming(null),
    uninstall: (s: Skill) => void runUninstall(s),
    toggle: (s: Skill) => void runCall(() => toggleEnabled({ skillId: s._id }), { fallback: "Failed to switch the skill" }),
    agentDialog,
    editAgent: (patch: Partial<AgentForm>) => setAgentDialog((d) => d && { ...d, form: { ...d.form, ...patch } }),
    submitAgent: () => void submitAgent(),
    closeAgent: () => setAgentDialog(null),
    syncing,
    syncResult,
    sync: () => void sync(),
    bundleBusy,
    banner,
    installPack: (b: SkillBundle) => void installPack(b),
  };
}

export type SkillLibraryState = ReturnType<typeof useSkillLibrary>;
