import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Toaster } from "sonner";
import { SignInPage } from "../auth";
import { useAuthActions, useBackendAuth } from "../backend";
import { CmdPalette, DruvoSidebar, HireAgentDialog, PwaInstallPrompt, TopBar } from "../chrome";
import "../chrome/chrome.css";
import { useFontsLoaded } from "../design";
import { CliSignInBanner, DesktopTitleBar, UpdateToasts, useDesktopNotificationWatcher } from "../desktop";
import { LoadingScreen, PageErrorBoundary, PublicFrameView } from "../page";
import {
  readBriefHashToken,
  readShareToken,
  forgetChatThread,
  handOverTask,
  titleBarLabel,
  type ShellModules,
  PageNavProvider,
  type PageNav,
  effectiveTab,
  isAdminUser,
  isOwnerUser,
  isSuperAdminUser,
  fromSidebarId,
  isTabId,
  toSidebarId,
  type TabId,
} from "../nav";
import { approvalsBannerShown, sidebarStatus, sidebarUser, topBarOrgLabel } from "./derived";
import { Slot, slotViews } from "./shellSlots";
import { PageTransition } from "./PageTransition";
import { preloadTabPage, TabPage } from "./TabPage";
import { WorkspaceFileHost } from "./WorkspaceFileHost";
import { useDarkClass } from "./useDarkClass";
import { useShellData } from "./useShellData";
import { useShellKeys } from "./useShellKeys";
import { useShellRouting } from "./useShellRouting";

const ApprovalsBannerPlace = () => <div aria-hidden data-testid="approvals-banner-place" className="druvo-approvals-banner-place" />;

/**
 * The root of the interface: what the window shows, the shared data, the tab
 * and its chrome. `modules` names the code of every tab and of what the shell
 * shows from the areas; each loads on first use.
 */
export function AppShell({ modules }: { modules: ShellModules }) {
  const slots = slotViews(modules.slots);
  useDesktopNotificationWatcher();
  const { isLoading, isAuthenticated } = useBackendAuth();
  const { signOut } = useAuthActions();
  const data = useShellData(isAuthenticated);
  const { activeTab, setActiveTab, boardKey } = useShellRouting();
  const [shareToken] = useState(() => readShareToken(window.location.hash));
  const [selectedAgent, setSelectedAgent] = useState<string | null>(null);
  const [hireOpen, setHireOpen] = useState(false);
  const [wizardEnded, setWizardEnded] = useState(false);
  const [dismissedApprovals, setDismissedApprovals] = useState(0);
  const [paletteOpen, setPaletteOpen] = useState(false);
  const [filePath, setFilePath] = useState<string | null>(null);
  const [dark, setDark] = useDarkClass();
  const fontsLoaded = useFontsLoaded();
  useEffect(() => preloadTabPage(modules.pages, activeTab), [modules.pages, activeTab]);
  // Shown over most pages: its code comes while the first data loads.
  useEffect(() => {
    if (isAuthenticated) slots.ApprovalsBanner.preload();
  }, [isAuthenticated, slots]);

  const navigate = useCallback((tab: string) => setActiveTab(isTabId(tab) ? tab : fromSidebarId(tab)), [setActiveTab]);
  const startNewThread = useCallback(() => {
    forgetChatThread();
    window.dispatchEvent(new Event("druvo:new-thread"));
    setActiveTab("chat");
  }, [setActiveTab]);
  const openTask = useCallback(
    (taskId: string) => {
      handOverTask(taskId);
      setActiveTab("dashboard");
    },
    [setActiveTab],
  );
  const frame = useRef<HTMLDivElement>(null);
  useShellKeys({ togglePalette: () => setPaletteOpen((o) => !o), newThread: startNewThread, regionsIn: () => frame.current });

  const pageNav = useMemo<PageNav>(
    () => ({ navigate, openTask, openAgent: setSelectedAgent, hireAgent: () => setHireOpen(true), newThread: startNewThread, openFile: setFilePath }),
    [navigate, openTask, startNewThread],
  );

  if (shareToken !== null) return <PublicFrameView token={shareToken} />;
  if (isLoading) return <LoadingScreen />;
  if (!isAuthenticated) {
    const briefToken = readBriefHashToken(window.location.hash);
    return briefToken !== null ? <PublicFrameView token={briefToken} /> : <SignInPage />;
  }
  // Drawn once the text's faces are in: a face arriving later would move the whole window.
  if (data.agents === undefined || data.tasks === undefined || !fontsLoaded) return <LoadingScreen />;
  if (data.onboarding && data.onboarding.completed === false && !wizardEnded) {
    return (
      <Slot name="onboarding" fallback={<LoadingScreen />}>
        <slots.Onboarding onComplete={() => setWizardEnded(true)} onSkip={() => setWizardEnded(true)} />
      </Slot>
    );
  }

  const agents = data.agents;
  const tasks = data.tasks;
  const approvals = data.approvals ?? [];
  const me = data.me;
  const shown: TabId = effectiveTab(activeTab, me);
  const improvements = data.pendingProposals ?? 0;
  const panelAgent = selectedAgent ? agents.find((a) => a.agentId === selectedAgent || a._id === selectedAgent) : undefined;
  const status = sidebarStatus(agents, tasks, data.executorHealth?.executorAlive);

  return (
    <div ref={frame} style={{ height: "100vh", display: "flex", flexDirection: "column", overflow: "hidden" }}>
      <SkipLink />
      <DesktopTitleBar label={titleBarLabel(shown)} agentsOnline={status.agentsOnline} activeTasks={status.tasksActive} />
      <div style={{ flex: 1, minHeight: 0, display: "flex" }}>
        <DruvoSidebar
          active={toSidebarId(shown)}
          setActive={(item) => setActiveTab(fromSidebarId(item))}
          dark={dark}
          setDark={setDark}
          onNewThread={startNewThread}
          counts={{ tasks: tasks.length, agents: agents.length, approvals: approvals.length, improvements }}
          status={status}
          user={sidebarUser(me)}
          isAdmin={isAdminUser(me)}
          isOwner={isOwnerUser(me)}
          onSignOut={() => void signOut()}
        />
        <div style={{ flex: 1, minWidth: 0, display: "flex", flexDirection: "column" }}>
          <TopBar
            active={shown}
            dark={dark}
            setDark={setDark}
            orgLabel={topBarOrgLabel(me)}
            onOpenCommand={() => setPaletteOpen(true)}
            onOpenSettings={() => setActiveTab("settings")}
            onOpenImprovements={() => setActiveTab("improvements")}
            onInvite={() => setActiveTab("team")}
            improvementsCount={improvements}
          />
          <UpdateToasts />
          {data.executorHealth && (
            <CliSignInBanner
              cliAuthStatus={data.executorHealth.cliAuthStatus}
              executorAlive={data.executorHealth.executorAlive}
              executorClientId={data.executorHealth.executorClientId}
              parallelEngines={data.executorHealth.parallelEngines ?? ["cli"]}
            />
          )}
          {/* Until the approvals (and the banner's code) are in, their strip is held empty, so the page below does not move when it comes. */}
          {data.approvals === undefined && <ApprovalsBannerPlace />}
          {approvalsBannerShown(approvals.length, dismissedApprovals) && (
            <Slot name="approvals banner" fallback={<ApprovalsBannerPlace />}>
              <slots.ApprovalsBanner
                pendingApprovals={approvals.map(({ _id, title, type, priority, requestedBy, createdAt }) => ({
                  _id,
                  title,
                  type,
                  priority,
                  requestedBy,
                  createdAt,
                }))}
                onReview={() => setActiveTab("approvals")}
                onDismiss={() => setDismissedApprovals(approvals.length)}
              />
            </Slot>
          )}
          <main
            id={PAGE_AREA_ID}
            tabIndex={-1}
            data-shell-region="page"
            data-testid="page-area"
            data-tab={shown}
            style={{ flex: 1, minHeight: 0, overflowY: "auto", display: "flex", flexDirection: "column" }}
          >
            <PageTransition page={shown} style={{ flex: 1, display: "flex", flexDirection: "column", minHeight: "100%" }}>
              <PageNavProvider value={pageNav}>
                {/* A task link mounts the page again, so the board opens the task handed over. */}
                <TabPage key={boardKey} tab={shown} modules={modules.pages} />
              </PageNavProvider>
            </PageTransition>
          </main>
        </div>
      </div>
      <CmdPalette open={paletteOpen} onOpenChange={setPaletteOpen} onNavigate={navigate} isAdmin={isAdminUser(me)} isSuperAdmin={isSuperAdminUser(me)} />
      {panelAgent && (
        <Slot name="agent panel">
          <slots.AgentPanel agent={panelAgent} onClose={() => setSelectedAgent(null)} />
        </Slot>
      )}
      <WorkspaceFileHost path={filePath} onClose={() => setFilePath(null)} Viewer={slots.FileViewer} />
      <HireAgentDialog dark={dark} open={hireOpen} onClose={() => setHireOpen(false)} existingAgents={agents} onHired={setSelectedAgent} />
      <PwaInstallPrompt />
      <Toaster position="bottom-right" theme={dark ? "dark" : "light"} richColors />
    </div>
  );
}

const PAGE_AREA_ID = "druvo-page-area";

/** The first Tab stop of the window, drawn only while focused: straight to the page. */
function SkipLink() {
  return (
    <a
      href={`#${PAGE_AREA_ID}`}
      className="druvo-skip-link"
      onClick={(e) => {
        // Not through the address: a hash there is a route.
        e.preventDefault();
        document.getElementById(PAGE_AREA_ID)?.focus();
      }}
    >
      Skip to page
    </a>
  );
}

/**
 * The shell under a boundary of its own: a failed shared subscription shows
 * the snag card with Retry instead of an empty window.
 */
export function AppRoot({ modules }: { modules: ShellModules }) {
  return (
    <PageErrorBoundary pageName="shell">
      <AppShell modules={modules} />
    </PageErrorBoundary>
  );
}
