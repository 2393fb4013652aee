import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { api, runCall, useMutation } from "../../../frame/backend";
import { gitScanRepos, isDesktop, openFolderDialog, type ScannedRepo } from "../../../frame/desktop";
import {
  dialogLabel,
  importCandidates,
  importItem,
  isNoiseRepoPath,
  matchProjectsToFolders,
  saveSummary,
  suggestImportFolders,
  type DiscoveryProject,
  type ProjectFolderMatch,
  type SaveCounts,
} from "./discovery";

const DIALOG_SCAN_LIMIT = 200;

export type DiscoveryTab = "link" | "import";

// The extra folder picked with "Add folder…" is kept while the page lives.
let rememberedExtraFolder = "";

export interface DiscoveryInput {
  open: boolean;
  projects: readonly DiscoveryProject[];
  deviceId: string | null;
  deviceLabel: string;
}

export function useDiscovery({ open, projects, deviceId, deviceLabel }: DiscoveryInput) {
  const linkBatch = useMutation(api.projects.linkProjectsOnThisDevice);
  const importBatch = useMutation(api.projects.importBatch);
  const [scanned, setScanned] = useState<ScannedRepo[] | null>(null);
  const [matches, setMatches] = useState<ProjectFolderMatch[]>([]);
  const [candidates, setCandidates] = useState<ScannedRepo[]>([]);
  const [linkSelection, setLinkSelection] = useState<Set<string>>(new Set());
  const [importSelection, setImportSelection] = useState<Set<string>>(new Set());
  const [tab, setTab] = useState<DiscoveryTab>("link");
  const [scanning, setScanning] = useState(false);
  const [saving, setSaving] = useState(false);
  const [scanError, setScanError] = useState("");
  const [saveError, setSaveError] = useState("");
  const [extraFolder, setExtraFolder] = useState(rememberedExtraFolder);
  const latest = useRef({ projects, deviceId });
  latest.current = { projects, deviceId };

  const recompute = useCallback((result: ScannedRepo[]) => {
    const { projects: list, deviceId: id } = latest.current;
    const clean = result.filter((r) => !isNoiseRepoPath(r.path));
    const found = matchProjectsToFolders(list, clean, id);
    const offered = importCandidates(list, clean, found.matchedPaths);
    const linkable = found.matches.filter((m) => !m.alreadyLinked);
    setMatches(found.matches);
    setCandidates(offered);
    setLinkSelection(new Set(linkable.map((m) => m.projectId)));
    if (linkable.length === 0 && offered.length > 0) {
      setTab("import");
      setImportSelection(new Set(suggestImportFolders(offered)));
    } else {
      setTab("link");
      setImportSelection(new Set());
    }
    return { found, offered, linkable };
  }, []);

  const scan = useCallback(
    async (extra?: string) => {
      if (!isDesktop()) return void toast.error("Open Druvo Desktop to scan this Mac");
      if (!latest.current.deviceId) return void toast.error("This Mac is not identified yet");
      setScanError("");
      setSaveError("");
      setScanning(true);
      const root = extra?.trim();
      const reply = await runCall(() => gitScanRepos(root ? [root] : undefined, DIALOG_SCAN_LIMIT), { fallback: "Scan failed" });
      setScanning(false);
      if (!reply.ok) return setScanError(reply.message);
      const result = reply.value;
      setScanned(result);
      const { offered, linkable } = recompute(result);
      toast.success(
        result.length === 0
          ? "No git folders found — add a folder path and scan again"
          : `Found ${result.length} git folders · ${linkable.length} to link · ${offered.length} new to import`,
      );
    },
    [recompute],
  );

  // Each opening (and a new device id while open) starts afresh with a scan.
  useEffect(() => {
    if (!open) return;
    setScanned(null);
    setMatches([]);
    setCandidates([]);
    setLinkSelection(new Set());
    setImportSelection(new Set());
    setScanError("");
    setSaveError("");
    setTab("link");
    if (isDesktop() && deviceId) void scan();
  }, [open, deviceId, scan]);

  // A pushed project list redraws the matches while the dialog holds a scan;
  // the dialog's own changes (a scan, the end of a save) do not redraw them.
  const held = useRef({ open, scanned, saving });
  held.current = { open, scanned, saving };
  useEffect(() => {
    const { open, scanned, saving } = held.current;
    if (open && scanned && !saving) recompute(scanned);
  }, [projects, recompute]);

  const addFolder = async () => {
    const picked = await runCall(() => openFolderDialog(), { fallback: "Scan failed" });
    const folder = picked.ok ? picked.value : null;
    if (!folder) return;
    rememberedExtraFolder = folder;
    setExtraFolder(folder);
    await scan(folder);
  };

  const linkable = matches.filter((m) => !m.alreadyLinked);
  const selectedLinks = linkable.filter((m) => linkSelection.has(m.projectId));
  const selectedImports = candidates.filter((c) => importSelection.has(c.path));

  const save = async () => {
    if (saving) return;
    const id = deviceId?.trim();
    if (!id) {
      setSaveError("This Mac is not identified yet.");
      return void toast.error("This Mac is not identified yet");
    }
    if (selectedLinks.length === 0 && selectedImports.length === 0) return void toast.message("Select projects to link and/or new folders to import");
    setSaving(true);
    const label = dialogLabel(deviceLabel);
    const counts: SaveCounts = { ok: 0, skipped: 0, fail: 0, created: 0, updated: 0, importSkipped: 0 };
    const errors: string[] = [];
    try {
      if (selectedLinks.length > 0) {
        const linked = await runCall(
          () => linkBatch({ deviceClientId: id, deviceLabel: label, links: selectedLinks.map((m) => ({ id: m.projectId, localPath: m.path })) }),
          {
            fallback: "Link batch failed",
            quiet: true,
          },
        );
        if (linked.ok) {
          const r = linked.value;
          counts.ok = r?.ok ?? 0;
          counts.skipped = r?.skipped ?? 0;
          counts.fail = r?.fail ?? 0;
          for (const e of (r?.errors ?? []).slice(0, 3)) errors.push(`${e.name}: ${e.error}`);
          if (counts.ok > 0 || counts.skipped > 0) {
            const submitted = new Set(selectedLinks.map((m) => m.projectId));
            setMatches((all) => all.map((m) => (submitted.has(m.projectId) ? { ...m, alreadyLinked: true } : m)));
            setLinkSelection(new Set());
          }
        } else {
          counts.fail = selectedLinks.length;
          errors.push(linked.message);
        }
      }
      if (selectedImports.length > 0) {
        const imported = await runCall(() => importBatch({ items: selectedImports.map(importItem), deviceClientId: id, deviceLabel: label }), {
          fallback: "Import failed",
          quiet: true,
        });
        if (imported.ok) {
          const r = imported.value;
          counts.created = r?.created ?? 0;
          counts.updated = r?.updated ?? 0;
          counts.importSkipped = r?.skipped ?? 0;
          const paths = new Set(selectedImports.map((c) => c.path));
          setImportSelection(new Set());
          setCandidates((all) => all.filter((c) => !paths.has(c.path)));
        } else {
          errors.push(imported.message);
        }
      }
      const summary = saveSummary(counts);
      if (summary) toast.success(summary, { duration: 10_000, description: `Saved under device ${id}` });
      else toast.error("Nothing was saved — see errors below", { description: errors[0] ?? "Unknown failure" });
      setSaveError(errors.join("\n"));
    } finally {
      setSaving(false);
    }
  };

  const toggle = (set: Set<string>, key: string) => {
    const next = new Set(set);
    if (next.has(key)) next.delete(key);
    else next.add(key);
    return next;
  };

  return {
    scanned,
    matches,
    candidates,
    linkable,
    linkSelection,
    importSelection,
    selectedLinks,
    selectedImports,
    tab,
    setTab,
    scanning,
    saving,
    scanError,
    saveError,
    extraFolder,
    scan: () => void scan(extraFolder || undefined),
    addFolder: () => void addFolder(),
    save: () => void save(),
    toggleLink: (id: string) => setLinkSelection((s) => toggle(s, id)),
    toggleImport: (path: string) => setImportSelection((s) => toggle(s, path)),
    selectAllLinks: () => setLinkSelection(new Set(linkable.map((m) => m.projectId))),
    selectAllImports: () => setImportSelection(new Set(candidates.map((c) => c.path))),
    selectSuggested: () => {
      setTab("import");
      setImportSelection(new Set(suggestImportFolders(candidates)));
    },
    clearLinks: () => setLinkSelection(new Set()),
    clearImports: () => setImportSelection(new Set()),
  };
}
