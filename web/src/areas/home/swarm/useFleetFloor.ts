import { useEffect, useMemo, useRef, useState } from "react";
import { api, type Agent, type Task, useQuery } from "../../../frame/backend";
import { buildNeedsYouItems } from "../needsYou";
import {
  FLASH_MS,
  TICK_MS,
  busyIds,
  buildFloorEntries,
  dailyCost,
  executorLine,
  fleetCounts,
  flashDifference,
  lastCompletion,
  leadAndRing,
  offlineNote,
  statTiles,
  tasksByAssignee,
} from "./model";

const none: never[] = [];

/** The busy ids at mount and after each list change; the ids that changed flash for 2 s. */
function useFlashSet(agents: readonly Agent[], tasks: readonly Task[]): ReadonlySet<string> {
  const previous = useRef<ReadonlySet<string>>(new Set());
  const [flash, setFlash] = useState<ReadonlySet<string>>(() => new Set());
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    const next = busyIds(agents, tasks);
    const diff = flashDifference(previous.current, next);
    previous.current = next;
    if (!diff) return;
    setFlash(diff);
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = null;
      setFlash(new Set());
    }, FLASH_MS);
  }, [agents, tasks]);
  useEffect(
    () => () => {
      if (timer.current) clearTimeout(timer.current);
    },
    [],
  );
  return flash;
}

function useTick(): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    const id = setInterval(() => setTick((n) => n + 1), TICK_MS);
    return () => clearInterval(id);
  }, []);
  return tick;
}

/** Everything the fleet floor shows, from the shell's shared subscriptions. */
export function useFleetFloor() {
  const agents = useQuery(api.agents.list, {}) ?? none;
  const tasks = useQuery(api.tasks.list, {}) ?? none;
  const approvals = useQuery(api.approvals.listPending, {});
  const devices = useQuery(api.devices.listConnected, {});
  const costSummary = useQuery(api.costs.getSummary, {});
  const executorHealth = useQuery(api.settings.getExecutorHealth, {});
  const tick = useTick();
  const flash = useFlashSet(agents, tasks);

  const needsYou = useMemo(() => buildNeedsYouItems(approvals, tasks, devices), [approvals, tasks, devices]);
  // Per-agent entries and the list counts move with the lists only.
  const lists = useMemo(() => {
    const now = Date.now();
    const entries = buildFloorEntries(agents, tasksByAssignee(tasks), now);
    return { entries, counts: fleetCounts(agents, tasks, entries, now), ...leadAndRing(entries) };
  }, [agents, tasks]);
  // The ages that are not kept per agent move with the tick as well.
  const clock = useMemo(() => {
    const now = Date.now();
    return { note: offlineNote(agents, now), last: lastCompletion(tasks, now), executor: executorLine(executorHealth, now) };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `tick` only marks time: the ages are taken from the clock again on each one
  }, [agents, tasks, executorHealth, tick]);
  const tiles = useMemo(() => statTiles(lists.counts, clock, dailyCost(costSummary)), [lists.counts, clock, costSummary]);
  return { agents, needsYou, ...lists, clock, tiles, flash };
}
