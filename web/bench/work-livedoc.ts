import type { Page } from "playwright-core";
import { startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/work-livedoc.ts`: the workroom's live document in Chromium
// against the dev back end. For a room whose token stream is 10 KB and one
// whose stream is 1 MB, in one run:
// - the surface's render with that stream in hand: a redraw of the whole
//   surface (the token stream's Follow/Unpin switch) until the next frame;
//   it should stay flat, as only the last 4,000 characters are drawn;
// - a stream poll end to end: from the socket message carrying a new answer
//   until the surface shows it and a frame has passed, with the time one
//   parse of that message takes; this part grows with the stream, as the
//   client receives and parses all of it.
// Prints the figures and the 1 MB ÷ 10 KB ratios. DRUVO_BENCH_RUNS (default
// 6) sets the polls measured per room, each waiting for the 4 s poll; the
// redraw is measured 5 times as often.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 6);
const SIZES = [
  ["10 KB", 10 * 1024],
  ["1 MB", 1024 * 1024],
] as const;
const ROWS = 100;

interface Room {
  name: string;
  taskId: string;
  lastLogId: string;
  lastContent: string;
}

async function seedRooms(h: Harness): Promise<Room[]> {
  const [org] = await h.rows<{ _id: string }>("organizations");
  const organizationId = org!._id;
  const now = Date.now();
  const rooms: Room[] = [];
  for (const [name, bytes] of SIZES) {
    const [taskId] = await h.seed("tasks", [
      { organizationId, title: `Bench room ${name}`, status: "in_progress", taskType: "mission", tags: [], createdAt: 1, updatedAt: 1 },
    ]);
    const line = "token ".repeat(Math.ceil(bytes / ROWS / 6)).slice(0, Math.floor(bytes / ROWS));
    const ids = await h.seed(
      "agentLogs",
      Array.from({ length: ROWS }, (_, i) => ({ organizationId, taskId, agentId: "kavi", type: "stdout", content: `${i}: ${line}`, timestamp: now + i })),
    );
    rooms.push({ name, taskId: taskId!, lastLogId: ids.at(-1)!, lastContent: `${ROWS - 1}: ${line}` });
  }
  return rooms;
}

// Before the client's own listener: note when a message carrying the
// expected marker arrives, and how long parsing that message takes. A plain
// script text, so that nothing the TypeScript runner adds reaches the page.
const probe = `
  window.__bench = { marker: "", arrived: 0, parse: 0 };
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(url, protocols) {
      super(url, protocols);
      this.addEventListener("message", (e) => {
        const data = typeof e.data === "string" ? e.data : "";
        if (window.__bench.marker === "" || !data.includes(window.__bench.marker)) return;
        const t0 = performance.now();
        JSON.parse(data);
        window.__bench.parse = performance.now() - t0;
        window.__bench.arrived = performance.now();
      });
    }
  };
`;

/** Milliseconds from the message carrying `marker` until the stream view shows it and a frame has passed; and the parse time. */
function awaitDrawn(page: Page, marker: string): Promise<{ total: number; parse: number }> {
  return page.evaluate(async (marker) => {
    const w = window as unknown as { __bench: { marker: string; arrived: number; parse: number } };
    w.__bench.marker = marker;
    w.__bench.arrived = 0;
    const view = document.querySelector('[data-testid="live-stream-text"]')!;
    await new Promise<void>((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error("the stream poll did not draw the new answer")), 15_000);
      const seen = new MutationObserver(() => {
        if (!view.textContent?.endsWith(marker)) return;
        seen.disconnect();
        clearTimeout(timer);
        resolve();
      });
      seen.observe(view, { childList: true, characterData: true, subtree: true });
    });
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    if (w.__bench.arrived === 0) throw new Error("the stream answer's message was not seen");
    const total = performance.now() - w.__bench.arrived;
    return { total, parse: w.__bench.parse };
  }, marker);
}

/** Milliseconds of one redraw of the surface (the Follow/Unpin switch), until the next frame. */
function redraw(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const stream = document.querySelector('[data-testid="live-stream"]')!;
    const button = [...stream.querySelectorAll("button")].find((b) => b.textContent === "Unpin" || b.textContent === "Follow")!;
    const before = button.textContent;
    const t0 = performance.now();
    button.click();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const t = performance.now() - t0;
    if (button.textContent === before) throw new Error("the surface did not redraw");
    return t;
  });
}

async function openRoom(page: Page, taskId: string): Promise<void> {
  await page.goto(`/workrooms?room=${taskId}`);
  await page.getByTestId("room-header").waitFor();
  await page.getByRole("group", { name: "Channel view" }).getByRole("button", { name: "Doc" }).click();
  await page.getByTestId("live-stream-text").waitFor();
}

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const rooms = await seedRooms(h);
    const page = await h.signIn("olivia");
    await page.context().addInitScript({ content: probe });
    const figures: Array<{ render: Figure; poll: Figure; parse: Figure }> = [];
    for (const room of rooms) {
      await openRoom(page, room.taskId);
      const render: Figure = { name: `surface render, ${room.name} stream`, samples: [] };
      const poll: Figure = { name: `stream poll drawn, ${room.name} stream`, samples: [] };
      const parse: Figure = { name: `  of which one parse, ${room.name} stream`, samples: [] };
      for (let k = 0; k < 5; k++) await redraw(page); // warm-up, not counted
      for (let k = 0; k < RUNS * 5; k++) render.samples.push(await redraw(page));
      for (let k = -1; k < RUNS; k++) {
        const marker = `MARK${k + 2}x${room.name.replace(/\W/g, "")}`;
        const drawn = awaitDrawn(page, marker);
        await h.patch("agentLogs", room.lastLogId, { content: `${room.lastContent} ${marker}` });
        const { total, parse: parsed } = await drawn;
        if (k < 0) continue; // warm-up, not counted
        poll.samples.push(total);
        parse.samples.push(parsed);
      }
      figures.push({ render, poll, parse });
    }
    console.log(`== Workroom live document benchmark (Chromium, dev back end, ${RUNS} stream polls and ${RUNS * 5} redraws per room)`);
    for (const f of figures) for (const figure of [f.render, f.poll, f.parse]) console.log(describeFigure(figure));
    const median = (f: Figure) => [...f.samples].sort((a, b) => a - b)[Math.floor(f.samples.length / 2)]!;
    const [small, large] = figures;
    const ratio = (pick: (f: (typeof figures)[number]) => Figure) => (median(pick(large!)) / median(pick(small!))).toFixed(2);
    console.log(
      `ratio 1 MB ÷ 10 KB: surface render ×${ratio((f) => f.render)} (should stay near ×1); poll end to end ×${ratio((f) => f.poll)}, of which parse ×${ratio((f) => f.parse)}`,
    );
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`Workroom live document benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
