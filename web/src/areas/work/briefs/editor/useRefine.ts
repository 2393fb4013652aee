// The AI refine conversation of an open brief: the prompt is built from the
// working copy, the answer's block list replaces it and is stored at once,
// and a done entry can be undone back to the blocks the prompt was built from.
import { useCallback, useRef, useState } from "react";
import { api, type FrameBlock, type Id, useAction, useMutation, runCall } from "../../../../frame/backend";
import { buildRefinePrompt, doneText, refineErrorText, noResultText, notSavedText, parseRefinedBlocks } from "./refine";
import { storedBlocks } from "./workingCopy";

export interface RefineEntry {
  role: "user" | "assistant";
  text: string;
  status?: "done" | "error";
  /** On a done entry: the blocks before the refine, until it is undone. */
  before?: FrameBlock[];
}

export interface RefineSource {
  id: Id;
  title: string;
  /** The working copy as it is now, unsaved edits included. */
  blocks(): FrameBlock[];
  apply(blocks: FrameBlock[]): void;
}

export function useRefine(source: RefineSource) {
  const ask = useAction(api.actions.ragChat.ask);
  const update = useMutation(api.frames.update);
  const [entries, setEntries] = useState<RefineEntry[]>([]);
  const [running, setRunning] = useState(false);
  const busy = useRef(false);
  const latest = useRef(source);
  latest.current = source;

  const add = (entry: RefineEntry) => setEntries((list) => [...list, entry]);

  const send = useCallback(
    async (instruction: string) => {
      const text = instruction.trim();
      if (text === "" || busy.current) return;
      busy.current = true;
      setRunning(true);
      add({ role: "user", text });
      const { id, title, blocks, apply } = latest.current;
      const before = blocks();
      // The outcome goes into the conversation, not into a toast.
      const reply = await runCall(() => ask({ message: buildRefinePrompt(title, before, text), history: [] }), { fallback: "", quiet: true });
      if (!reply.ok) {
        add({ role: "assistant", text: refineErrorText(reply.message), status: "error" });
      } else {
        const answer = typeof reply.value?.answer === "string" ? reply.value.answer : "";
        const refined = parseRefinedBlocks(answer);
        if (!refined) {
          add({ role: "assistant", text: noResultText(answer), status: "error" });
        } else {
          apply(refined);
          const saved = await runCall(() => update({ id, blocks: storedBlocks(refined) }), { fallback: "", quiet: true });
          add(
            saved.ok
              ? { role: "assistant", text: doneText(refined.length), status: "done", before }
              : { role: "assistant", text: notSavedText(refined.length, saved.message), status: "error" },
          );
        }
      }
      busy.current = false;
      setRunning(false);
    },
    [ask, update],
  );

  const undo = useCallback(
    async (index: number) => {
      const before = entries[index]?.before;
      if (!before) return;
      setEntries((list) => list.map((e, i) => (i === index ? { ...e, before: undefined, text: `${e.text} Undone.` } : e)));
      latest.current.apply(before);
      await runCall(() => update({ id: latest.current.id, blocks: storedBlocks(before) }), { fallback: "Failed to save brief" });
    },
    [entries, update],
  );

  return { entries, running, send, undo };
}
