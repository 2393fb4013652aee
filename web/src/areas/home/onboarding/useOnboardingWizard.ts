// The wizard's state and every step's work: detection and installs, the
// choices, the brand save with its logo, the first mission, completion,
// skipping and the demo data.
import { useCallback, useEffect, useRef, useState } from "react";
import { api, runCall, useAction, useMutation, uploadToStorage } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { handOverTask } from "../../../frame/nav";
import { detectTools, installTool, refineMac } from "./onboardingIo";
import {
  completeOnboardingRecord,
  crawlError,
  defaultProviderFor,
  defaultSupportPresets,
  DEFAULT_PROVIDER,
  emptyCliDetect,
  FIRST_MISSION,
  guessPlatform,
  mergeCrawledBrand,
  togglePreset,
  type BrandTexts,
  type CliDetectResult,
  type Platform,
} from "./onboardingModel";

export type Step = 1 | 2 | 3 | 4 | 5 | 6;

export interface WizardCallbacks {
  onComplete: () => void;
  onSkip: () => void;
}

function readLogo(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

export function useOnboardingWizard({ onComplete, onSkip }: WizardCallbacks) {
  const [desktop] = useState(() => isDesktop());
  const [platform, setPlatform] = useState<Platform>(() => guessPlatform(typeof navigator === "undefined" ? undefined : navigator));
  const [step, setStep] = useState<Step>(1);

  const [detection, setDetection] = useState<CliDetectResult | null>(null);
  const [detections, setDetections] = useState(0);
  const [localDetected, setLocalDetected] = useState(false);
  const [installingTool, setInstallingTool] = useState<string | null>(null);
  const [toolsMessage, setToolsMessage] = useState("");

  const [aiProvider, setAiProvider] = useState(DEFAULT_PROVIDER);
  const [anthropicApiKey, setAnthropicApiKey] = useState("");
  const [openaiApiKey, setOpenaiApiKey] = useState("");
  const [useAgentTeams, setUseAgentTeams] = useState(true);
  const [useCodexOrchestrator, setUseCodexOrchestrator] = useState(false);
  const [autoExecuteTasks, setAutoExecuteTasks] = useState(true);
  const [supportAutoEnabled, setSupportAutoEnabled] = useState(true);
  const [supportPresets, setSupportPresets] = useState<string[]>([...defaultSupportPresets]);

  const [websiteUrl, setWebsiteUrl] = useState("");
  const [analysing, setAnalysing] = useState(false);
  const [crawlMessage, setCrawlMessage] = useState("");
  const [brand, setBrand] = useState<BrandTexts>({ brandContext: "", brandVoice: "", brandTone: "professional", brandTerminology: "" });
  const [logoFile, setLogoFile] = useState<File | null>(null);
  const [logoPreview, setLogoPreview] = useState<string | null>(null);
  const [savingBrand, setSavingBrand] = useState(false);

  const [creatingMission, setCreatingMission] = useState(false);
  const [missionId, setMissionId] = useState<string | null>(null);
  const [missionError, setMissionError] = useState("");
  const [seeding, setSeeding] = useState(false);
  const [launching, setLaunching] = useState(false);

  const completeOnboarding = useMutation(api.settings.completeOnboarding);
  const skipOnboarding = useMutation(api.settings.skipOnboarding);
  const seedAll = useMutation(api.seed.all);
  const createTask = useMutation(api.tasks.create);
  const updateBrandConfig = useMutation(api.settings.updateBrandConfig);
  const generateUploadUrl = useMutation(api.settings.generateUploadUrl);
  const saveBrandLogo = useMutation(api.settings.saveBrandLogo);
  const crawl = useAction(api.actions.brandCrawl.generateBrandFromWebsite);

  // Answers that arrive after the wizard went away change nothing.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const live = useCallback((apply: () => void) => {
    if (mounted.current) apply();
  }, []);

  useEffect(() => {
    if (platform !== "mac-arm") return;
    let cancelled = false;
    void refineMac().then((refined) => {
      if (!cancelled && refined) setPlatform(refined);
    });
    return () => {
      cancelled = true;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only the first guess is refined; nothing else sets the platform
  }, []);

  // Overlapping detections each write their answer as it arrives, so the one
  // that finishes last decides; "detecting" lasts while any runs.
  const detect = useCallback(async () => {
    setDetections((n) => n + 1);
    try {
      const found = await detectTools(desktop);
      live(() => {
        setDetection(found.result);
        if (found.local) setLocalDetected(true);
        const rule = defaultProviderFor(found.result);
        if (rule) {
          setAiProvider(rule.aiProvider);
          if (rule.useCodexOrchestrator) setUseCodexOrchestrator(true);
        }
      });
    } catch {
      live(() => setDetection(emptyCliDetect));
    } finally {
      live(() => setDetections((n) => n - 1));
    }
  }, [desktop, live]);

  const install = useCallback(
    async (tool: string) => {
      setInstallingTool(tool);
      setToolsMessage("");
      const outcome = await installTool(desktop, tool);
      live(() => {
        setToolsMessage(outcome.message);
        setInstallingTool(null);
      });
      if (outcome.ok) void detect();
    },
    [desktop, detect, live],
  );

  const start = () => {
    void detect();
    setStep(2);
  };

  const chooseProvider = (id: string) => {
    setAiProvider(id);
    if (id === "codex-orchestrator") setUseCodexOrchestrator(true);
  };

  const togglePresetId = (id: string, on: boolean) => setSupportPresets((list) => togglePreset(list, id, on));

  const analyse = async () => {
    setAnalysing(true);
    setCrawlMessage("");
    const answer = await runCall(() => crawl({ websiteUrl }), { fallback: "the website could not be read", quiet: true });
    live(() => {
      if (answer.ok) {
        setCrawlMessage(crawlError(answer.value) ?? "");
        setBrand((current) => mergeCrawledBrand(current, answer.value));
      } else setCrawlMessage(`Failed: ${answer.message}`);
      setAnalysing(false);
    });
  };

  const chooseLogo = async (file: File | undefined) => {
    if (!file) return;
    setLogoFile(file);
    try {
      const preview = await readLogo(file);
      live(() => setLogoPreview(preview));
    } catch {
      live(() => setLogoPreview(null));
    }
  };

  const dropLogo = () => {
    setLogoFile(null);
    setLogoPreview(null);
  };

  const saveBrand = async () => {
    setSavingBrand(true);
    // The tone is never empty, so the four texts are always saved.
    const saved = await runCall(() => updateBrandConfig({ ...brand }), { fallback: "Could not save your brand" });
    // A logo that cannot be stored is reported; the wizard moves on without it.
    if (saved.ok && logoFile) {
      await runCall(
        async () => {
          const uploadUrl = await generateUploadUrl({});
          const storageId = await uploadToStorage(uploadUrl, logoFile);
          await saveBrandLogo({ logoUrl: storageId });
        },
        { fallback: "Could not upload your logo" },
      );
    }
    live(() => {
      setSavingBrand(false);
      if (saved.ok) setStep(6);
    });
  };

  const createMission = async () => {
    setCreatingMission(true);
    setMissionError("");
    const created = await runCall(() => createTask({ ...FIRST_MISSION, tags: [...FIRST_MISSION.tags] }), {
      fallback: "Could not create first mission",
      quiet: true,
    });
    live(() => {
      if (created.ok) setMissionId(String(created.value));
      else setMissionError(created.message);
      setCreatingMission(false);
    });
  };

  const launch = async (openMission: boolean) => {
    if (openMission && missionId !== null) handOverTask(missionId);
    setLaunching(true);
    const record = completeOnboardingRecord({
      aiProvider,
      anthropicApiKey,
      openaiApiKey,
      useAgentTeams,
      useCodexOrchestrator,
      autoExecuteTasks,
      supportAutoEnabled,
      supportPresets,
    });
    const completed = await runCall(() => completeOnboarding(record), { fallback: "Could not complete onboarding" });
    live(() => setLaunching(false));
    if (completed.ok) onComplete();
  };

  // The wizard closes whatever the service answers; a refusal is reported.
  const skip = async () => {
    await runCall(() => skipOnboarding({}), { fallback: "Could not skip onboarding" });
    onSkip();
  };

  const seedDemo = async () => {
    setSeeding(true);
    await runCall(() => seedAll({}), { fallback: "Could not seed demo data" });
    live(() => setSeeding(false));
  };

  return {
    desktop,
    platform,
    step,
    setStep,
    tools: { detection, detecting: detections > 0, localDetected, installingTool, toolsMessage, detect, install, start },
    configure: {
      aiProvider,
      chooseProvider,
      anthropicApiKey,
      setAnthropicApiKey,
      openaiApiKey,
      setOpenaiApiKey,
      useAgentTeams,
      setUseAgentTeams,
      useCodexOrchestrator,
      setUseCodexOrchestrator,
      autoExecuteTasks,
      setAutoExecuteTasks,
    },
    support: { supportAutoEnabled, setSupportAutoEnabled, supportPresets, togglePresetId },
    brand: {
      websiteUrl,
      setWebsiteUrl,
      analysing,
      crawlMessage,
      analyse,
      texts: brand,
      setTexts: setBrand,
      logoPreview,
      chooseLogo,
      dropLogo,
      saving: savingBrand,
      saveBrand,
    },
    launch: { creatingMission, missionId, missionError, createMission, seeding, seedDemo, launching, launch },
    skip,
  };
}

export type OnboardingWizardState = ReturnType<typeof useOnboardingWizard>;
