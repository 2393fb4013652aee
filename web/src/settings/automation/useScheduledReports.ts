import { useCallback, useState } from "react";
import { toast } from "sonner";
import { api, type Id, type ScheduledReportFields } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { useAction, useMutation, useQuery } from "../../frame/backend/hooks";

/** A failed report call: the error's message, else "Failed". */
const failed = (error: unknown) => {
  toast.error(callMessage(error, "Failed"));
};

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
  const [saving, setSaving] = useState(false);
  const [runningId, setRunningId] = useState<Id | null>(null);
  const [openId, setOpenId] = useState<Id | null>(null);
  const [confirmingId, setConfirmingId] = useState<Id | null>(null);

  /** Saves the open form; it closes only when the save went through, and keeps its input otherwise. */
  const save = useCallback(
    async (fields: ScheduledReportFields) => {
      setSaving(true);
      try {
        if (editingId) {
          await update({ id: editingId, ...fields });
          setEditingId(null);
        } else {
          await create(fields);
          setCreating(false);
        }
      } catch (error) {
        failed(error);
      } finally {
        setSaving(false);
      }
    },
    [create, editingId, update],
  );

  const createExample = useCallback(
    async (fields: ScheduledReportFields) => {
      setSaving(true);
      try {
        await create(fields);
      } catch (error) {
        failed(error);
      } finally {
        setSaving(false);
      }
    },
    [create],
  );

  const run = useCallback(
    async (id: Id) => {
      setRunningId(id);
      try {
        await runNow({ reportId: id });
      } catch (error) {
        failed(error);
      } finally {
        setRunningId((current) => (current === id ? null : current));
      }
    },
    [runNow],
  );

  // A new form and an edit exclude each other.
  const edit = useCallback((id: Id) => {
    setCreating(false);
    setEditingId(id);
  }, []);

  const flip = useCallback((id: Id) => void toggle({ id }).catch(failed), [toggle]);

  // The question closes at once; the row goes when the list is pushed again.
  const confirmDelete = useCallback(
    (id: Id) => {
      setConfirmingId(null);
      remove({ id }).catch(failed);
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
