import { useCallback, useState } from "react";
import { api, type Id, type ScheduledReportFields, useAction, useMutation, useQuery, runCall, useCall } from "../../../frame/backend";

/** A failed report call shows the error's message, else "Failed". */
const reportCall = (call: () => Promise<unknown>) => runCall(call, { fallback: "Failed" });

/** The reports, the panel's state and its calls; every failure shows a toast. */
export function useScheduledReports() {
  const reports = useQuery(api.scheduledReports.list, {});
  const create = useMutation(api.scheduledReports.create);
  const update = useMutation(api.scheduledReports.update);
  const toggle = useMutation(api.scheduledReports.toggle);
  const remove = useMutation(api.scheduledReports.remove);
  const runNow = useAction(api.actions.runScheduledReports.runReportNow);

  const [creating, setCreating] = useState(false);
  const [editingId, setEditingId] = useState<Id | null>(null);
  const { busy: saving, run: runSave } = useCall();
  const [runningId, setRunningId] = useState<Id | null>(null);
  const [openId, setOpenId] = useState<Id | null>(null);
  const [confirmingId, setConfirmingId] = useState<Id | null>(null);

  /** Saves the open form; it closes only when the save went through, and keeps its input otherwise. */
  const save = useCallback(
    async (fields: ScheduledReportFields) => {
      const saved = await runSave(() => (editingId ? update({ id: editingId, ...fields }) : create(fields)), { fallback: "Failed" });
      if (!saved.ok) return;
      if (editingId) setEditingId(null);
      else setCreating(false);
    },
    [create, editingId, update, runSave],
  );

  const createExample = useCallback(
    async (fields: ScheduledReportFields) => {
      await runSave(() => create(fields), { fallback: "Failed" });
    },
    [create, runSave],
  );

  const run = useCallback(
    async (id: Id) => {
      setRunningId(id);
      await reportCall(() => runNow({ reportId: id }));
      setRunningId((current) => (current === id ? null : current));
    },
    [runNow],
  );

  // A new form and an edit exclude each other.
  const edit = useCallback((id: Id) => {
    setCreating(false);
    setEditingId(id);
  }, []);

  const flip = useCallback((id: Id) => void reportCall(() => toggle({ id })), [toggle]);

  // The question closes at once; the row goes when the list is pushed again.
  const confirmDelete = useCallback(
    (id: Id) => {
      setConfirmingId(null);
      void reportCall(() => remove({ id }));
    },
    [remove],
  );

  return {
    reports,
    creating,
    setCreating,
    editingId,
    edit,
    setEditingId,
    saving,
    runningId,
    openId,
    setOpenId,
    confirmingId,
    setConfirmingId,
    save,
    createExample,
    run,
    flip,
    confirmDelete,
  };
}

export type ScheduledReportsState = ReturnType<typeof useScheduledReports>;
