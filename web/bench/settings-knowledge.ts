import { performance } from "node:perf_hooks";
import { ConvexClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import WebSocket from "ws";
import { startDevBackend } from "../dev-backend/src/server";
import { SEED_PASSWORD } from "../dev-backend/src/seed";
import type { ObsidianNote } from "../src/frame/desktop";
import { sendObsidianNotes } from "../src/areas/settings/knowledgeSettings/obsidianSync";
import { describeFigure } from "./figures";

// `npx tsx bench/settings-knowledge.ts`: the Obsidian sync's runner sending
// generated vaults of 500 and of 5,000 notes to the dev back end over the
// real client, batch after batch, each vault twice (the first sync creates,
// the second updates in place). Prints the time per note for each size and
// their ratio: a cost that grows no worse than linearly keeps the time per
// note flat (about 1×). DRUVO_BENCH_RUNS (default 3) runs per size.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 3);

function vault(size: number, run: number): ObsidianNote[] {
  return Array.from({ length: size }, (_, i) => ({
    externalId: `run${run}/Folder ${i % 20}/Note ${i}.md`,
    title: `Note ${i}`,
    content: `# Note ${i}\n${"Some words of the note. ".repeat(20)}`,
    sourceUrl: `obsidian://open?vault=Bench&file=run${run}%2FFolder%20${i % 20}%2FNote%20${i}`,
    tags: i % 3 === 0 ? ["bench"] : undefined,
  }));
}

const dev = await startDevBackend();
const client = new ConvexClient(dev.url, {
  webSocketConstructor: WebSocket as unknown as typeof globalThis.WebSocket,
  skipConvexDeploymentUrlCheck: true,
  unsavedChangesWarning: false,
});
try {
  const signedIn = (await client.action(makeFunctionReference<"action">("auth:signIn"), {
    provider: "password",
    params: { email: "olivia@northwind.test", password: SEED_PASSWORD, flow: "signIn" },
  })) as { tokens: { token: string } };
  client.setAuth(async () => signedIn.tokens.token);
  const syncBatch = makeFunctionReference<"mutation">("knowledge:syncObsidianBatch");
  const send = (entries: unknown[]) => client.mutation(syncBatch, { entries }) as Promise<{ created?: number; updated?: number }>;

  // Per run: one fresh vault synced twice; samples are milliseconds per 1,000 notes.
  const perNote = async (size: number, offset: number) => {
    const samples: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const notes = vault(size, offset + run);
      for (let pass = 0; pass < 2; pass++) {
        const t0 = performance.now();
        const totals = await sendObsidianNotes(notes, send, () => {});
        samples.push(((performance.now() - t0) * 1000) / size);
        const expected = pass === 0 ? { created: size, updated: 0 } : { created: 0, updated: size };
        if (totals.created !== expected.created || totals.updated !== expected.updated) throw new Error(`unexpected totals ${JSON.stringify(totals)}`);
      }
    }
    return samples;
  };

  await perNote(100, 1000); // warms the engine and the socket up
  const small = await perNote(500, 0);
  const large = await perNote(5000, 100);
  console.log(describeFigure({ name: "obsidian sync, 500 notes (ms per 1000 notes)", samples: small }));
  console.log(describeFigure({ name: "obsidian sync, 5000 notes (ms per 1000 notes)", samples: large }));
  const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;
  const ratio = median(large) / median(small);
  console.log(`time per note at 10× the notes: ${ratio.toFixed(2)}× (linear: 1×) — ${ratio <= 1.5 ? "no worse than linear" : "WORSE THAN LINEAR"}`);
} finally {
  await client.close();
  await dev.stop();
}
