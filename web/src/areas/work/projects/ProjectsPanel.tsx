import { useCallback, useEffect, useMemo, useState } from "react";
import { api, useMutation, useQuery } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { Button, Loading } from "../../../frame/design";
import { DiscoverFoldersDialog } from "./DiscoverFoldersDialog";
import { GitConflictDialog, type OpenConflict } from "./GitConflictDialog";
import { deriveProjects, deviceLabel as labelFor, shownProjects } from "./model";
import { ProjectCard } from "./ProjectCard";
import { ProjectFormDialog } from "./ProjectFormDialog";
import { useAutoLink } from "./useAutoLink";
import { useDeviceIdentity } from "./useDeviceIdentity";
import { useFolderReadings, useGitStatusPass } from "./useGitStatusPass";
import { useProjectActions } from "./useProjectActions";
import "./projects.css";

const MINUTE = 60_000;

/** The organisation's projects with their folders on this computer. */
export default function ProjectsPanel() {
  const devices = useQuery(api.devices.listConnected, {});
  const list = useQuery(api.projects.list, {});
  const writeStatus = useMutation(api.projects.updateGitStatus);
  const setDevicePath = useMutation(api.projects.setDevicePath);
  const { deviceId, deviceName, identityResolved } = useDeviceIdentity();
  const label = labelFor(devices, deviceId, deviceName);
  const [thisMacOnly, setThisMacOnly] = useState(isDesktop());
  const [discoverOpen, setDiscoverOpen] = useState(false);
  const [conflict, setConflict] = useState<OpenConflict | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const { readings, keep } = useFolderReadings();

  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), MINUTE);
    return () => clearInterval(timer);
  }, []);

  const derived = useMemo(() => deriveProjects(list ?? [], deviceId), [list, deviceId]);
  const shown = useMemo(() => shownProjects(derived, thisMacOnly, deviceId), [derived, thisMacOnly, deviceId]);
  const onConflict = useCallback((c: OpenConflict) => setConflict(c), []);
  useGitStatusPass({ shown, deviceId, thisMacOnly, writeStatus, onConflict }, keep);
  useAutoLink(list, deviceId, label, setDevicePath);
  const actions = useProjectActions({ deviceId, label, keep });

  const tooltip = deviceId
    ? `This Mac only = folders on ${label} (${deviceId}). All machines = full org list.`
    : "This Mac only filters to folders registered on this install. Identifying machine…";
  const canDiscover = isDesktop() && deviceId !== null;
  const editing = actions.form.editing;

  return (
    <div data-testid="page-projects" className="pj-page">
      <header className="pj-head">
        <div>
          <h1>Projects</h1>
          <div className="pj-soft">
            Same Bitbucket/GitHub remotes across Macs — each machine keeps its own local folder
            {deviceId ? ` · this machine: ${label}` : ""}
          </div>
        </div>
        <div className="pj-actions">
          <Button emphasis="soft" title={tooltip} onClick={() => setThisMacOnly(!thisMacOnly)} data-testid="this-mac-switch">
            {thisMacOnly ? `This Mac only${deviceId ? ` · ${label}` : ""}` : "All machines"}
          </Button>
          {canDiscover ? (
            <Button emphasis="soft" title="Scan this Mac for git folders and link them to Druvo projects" onClick={() => setDiscoverOpen(true)}>
              Discover on this Mac
            </Button>
          ) : null}
          {list !== undefined && shown.length === 0 ? (
            <Button emphasis="soft" onClick={actions.initDefault}>
              Initialize Default
            </Button>
          ) : null}
          <Button emphasis="soft" kind="primary" onClick={actions.openAdd}>
            Add Project
          </Button>
        </div>
      </header>

      {list === undefined ? (
        <Loading label="Loading projects..." className="pj-loading" />
      ) : shown.length === 0 ? (
        <div data-testid="projects-empty" className="pj-empty">
          {thisMacOnly ? (
            <>
              <strong>
                {deviceId ? "No projects with a folder on this Mac" : identityResolved ? "Could not identify this Mac yet" : "Identifying this Mac…"}
              </strong>
              <span className="pj-soft">
                Scan this Mac for git folders and link them to your Druvo projects — or switch to “All machines” and Link folder one by one.
              </span>
              {canDiscover ? (
                <Button emphasis="soft" onClick={() => setDiscoverOpen(true)}>
                  Discover folders on this Mac
                </Button>
              ) : null}
            </>
          ) : (
            <>
              <strong>No projects configured</strong>
              <span className="pj-soft">Add a project to specify which repositories agents can work on</span>
            </>
          )}
        </div>
      ) : (
        <div className="pj-list">
          {shown.map((p) => (
            <ProjectCard
              key={p._id}
              project={p}
              deviceId={deviceId}
              label={label}
              reading={p.localPathForDevice ? readings[p._id] : undefined}
              busy={actions.busyId === p._id}
              cloning={actions.cloning}
              now={now}
              onLink={() => actions.link(p)}
              onClone={() => actions.cloneHere(p)}
              onScan={() => actions.scan(p)}
              onToggle={() => actions.toggle(p)}
              onEdit={() => actions.openEdit(p)}
              onRemove={() => actions.remove(p)}
            />
          ))}
        </div>
      )}

      {actions.form.open ? (
        <ProjectFormDialog
          mode={editing ? "edit" : "add"}
          form={actions.form.form}
          onForm={actions.form.setForm}
          clone={actions.form.clone}
          onClone={actions.form.setClone}
          tab={actions.form.tab}
          onTab={actions.form.setTab}
          cloning={actions.cloning}
          status={editing ? (readings[editing._id] ?? editing.gitStatus) : undefined}
          onSubmit={actions.submit}
          onClose={actions.closeForm}
          onDetect={actions.detect}
          onBrowse={actions.browse}
        />
      ) : null}
      <DiscoverFoldersDialog open={discoverOpen} onClose={() => setDiscoverOpen(false)} projects={derived} deviceId={deviceId} deviceLabel={label} />
      {conflict ? <GitConflictDialog conflict={conflict} onClose={() => setConflict(null)} /> : null}
    </div>
  );
}
