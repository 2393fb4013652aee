import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Id, useAction, useMutation, useQuery, runCall } from "../../../frame/backend";
import { askToConfirm } from "../../../frame/design";
import {
  competitorCreateArgs,
  CRAWL_HOLD_MS,
  entryCreateArgs,
  entryQueries,
  sourceCreateArgs,
  texts,
  type CompetitorForm,
  type EntryForm,
  type SourceForm,
  type TypeFilter,
} from "./model";

// The knowledge page's subscriptions and calls. Every call that fails shows
// its message (or the call's own fallback) in an error toast and resolves to
// false, so forms stay open with what the user typed.

/** Runs a call; true once it succeeded. */
const called = (call: () => Promise<unknown>, fallback: string): Promise<boolean> => runCall(call, { fallback }).then((r) => r.ok);

/** The entries the list shows: the search from two characters, else the filtered list. */
export function useEntries(searchText: string, filter: TypeFilter) {
  const queries = entryQueries(searchText, filter);
  const listed = useQuery(api.knowledge.list, queries.list);
  const found = useQuery(api.knowledge.search, queries.search);
  const entries = queries.search === "skip" ? listed : found;

  const create = useMutation(api.knowledge.create);
  const remove = useMutation(api.knowledge.remove);
  const seed = useMutation(api.knowledge.seed);
  return {
    entries,
    create: (form: EntryForm) => called(() => create(entryCreateArgs(form)), "Could not create the entry"),
    remove: (id: Id) => called(() => remove({ id }), "Could not delete the entry"),
    seed: () => called(() => seed({}), "Could not seed the defaults"),
  };
}

/** The id of the one thing this page is crawling; a later mark is never cleared by an earlier call. */
function useCrawlMark() {
  const [crawlingId, setCrawlingId] = useState<Id | null>(null);
  const current = useRef<Id | null>(null);
  const mark = useCallback((id: Id) => {
    current.current = id;
    setCrawlingId(id);
  }, []);
  const clear = useCallback((id: Id) => {
    if (current.current !== id) return;
    current.current = null;
    setCrawlingId(null);
  }, []);
  return { crawlingId, mark, clear };
}

export function useSources() {
  const sources = useQuery(api.knowledgeSources.list, {});
  const create = useMutation(api.knowledgeSources.create);
  const triggerRecrawl = useMutation(api.knowledgeSources.triggerRecrawl);
  const remove = useMutation(api.knowledgeSources.remove);
  const crawlSource = useAction(api.actions.crawlKnowledge.crawlSource);
  const { crawlingId, mark, clear } = useCrawlMark();

  const crawl = async (id: Id) => {
    mark(id);
    await called(() => crawlSource({ sourceId: id }), "The crawl failed");
    clear(id);
  };

  return {
    sources,
    crawlingId,
    recrawl: async (id: Id) => {
      mark(id);
      await called(async () => {
        await triggerRecrawl({ id });
        await crawlSource({ sourceId: id });
      }, "The re-crawl failed");
      clear(id);
    },
    remove: async (id: Id) => {
      if (!(await askToConfirm(texts.confirmRemoveSource))) return;
      void called(() => remove({ id }), "Could not remove the source");
    },
    /** Creates the source; true once it exists (its crawl then runs on). */
    add: async (form: SourceForm, onCreated: () => void) => {
      const created = await runCall(() => create(sourceCreateArgs(form)), { fallback: "Could not add the source" });
      if (!created.ok) return false;
      onCreated();
      await crawl(created.value);
      return true;
    },
  };
}

export function useCompetitors() {
  const competitors = useQuery(api.competitors.list, {});
  const create = useMutation(api.competitors.create);
  const update = useMutation(api.competitors.update);
  const triggerCrawl = useMutation(api.competitors.triggerCrawl);
  const remove = useMutation(api.competitors.remove);
  const { crawlingId, mark, clear } = useCrawlMark();
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach(clearTimeout);
  }, []);

  return {
    competitors,
    crawlingId,
    create: (form: CompetitorForm) => called(() => create(competitorCreateArgs(form)), "Could not add the competitor"),
    setEnabled: (id: Id, enabled: boolean) => void called(() => update({ id, enabled }), "Could not change monitoring"),
    remove: async (id: Id) => {
      if (!(await askToConfirm(texts.confirmRemoveCompetitor))) return;
      void called(() => remove({ id }), "Could not remove the competitor");
    },
    /** "Crawling..." holds from the click until two seconds after the call settles. */
    crawl: async (id: Id) => {
      mark(id);
      await called(() => triggerCrawl({ id }), "The crawl failed");
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        clear(id);
      }, CRAWL_HOLD_MS);
      timers.current.add(timer);
    },
  };
}
