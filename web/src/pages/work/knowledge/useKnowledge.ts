import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { api, type Id } from "../../../frame/backend/api";
import { useAction, useMutation, useQuery } from "../../../frame/backend/hooks";
import { callMessage } from "../../../frame/backend/callMessage";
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

function failed(fallback: string) {
  return (error: unknown): false => {
    toast.error(callMessage(error, fallback));
    return false;
  };
}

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
    create: (form: EntryForm) => create(entryCreateArgs(form)).then(() => true, failed("Could not create the entry")),
    remove: (id: Id) => remove({ id }).then(() => true, failed("Could not delete the entry")),
    seed: () => seed({}).then(() => true, failed("Could not seed the defaults")),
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
    try {
      await crawlSource({ sourceId: id });
    } catch (e) {
      failed("The crawl failed")(e);
    } finally {
      clear(id);
    }
  };

  return {
    sources,
    crawlingId,
    recrawl: async (id: Id) => {
      mark(id);
      try {
        await triggerRecrawl({ id });
        await crawlSource({ sourceId: id });
      } catch (e) {
        failed("The re-crawl failed")(e);
      } finally {
        clear(id);
      }
    },
    remove: (id: Id) => {
      if (!window.confirm(texts.confirmRemoveSource)) return;
      void remove({ id }).catch(failed("Could not remove the source"));
    },
    /** Creates the source; true once it exists (its crawl then runs on). */
    add: async (form: SourceForm, onCreated: () => void) => {
      let id: Id;
      try {
        id = await create(sourceCreateArgs(form));
      } catch (e) {
        return failed("Could not add the source")(e);
      }
      onCreated();
      await crawl(id);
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
    create: (form: CompetitorForm) => create(competitorCreateArgs(form)).then(() => true, failed("Could not add the competitor")),
    setEnabled: (id: Id, enabled: boolean) => void update({ id, enabled }).catch(failed("Could not change monitoring")),
    remove: (id: Id) => {
      if (!window.confirm(texts.confirmRemoveCompetitor)) return;
      void remove({ id }).catch(failed("Could not remove the competitor"));
    },
    /** "Crawling..." holds from the click until two seconds after the call settles. */
    crawl: async (id: Id) => {
      mark(id);
      try {
        await triggerCrawl({ id });
      } catch (e) {
        failed("The crawl failed")(e);
      }
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        clear(id);
      }, CRAWL_HOLD_MS);
      timers.current.add(timer);
    },
  };
}
