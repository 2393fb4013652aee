import type { Locator } from "playwright-core";
import type { Harness } from "./harness";

// Shared by the browser tests and benchmarks of long chat threads: seeded
// threads whose messages differ in height, and where a thread's scrolling
// box stands.

/** A stored Ask-AI conversation of `count` messages (questions, and Markdown answers with tables and code); answers its id. */
export async function seedAskThread(h: Harness, count: number): Promise<string> {
  const [olivia] = (await h.rows<{ _id: string; email: string; organizationId: string }>("users")).filter((u) => u.email === "olivia@northwind.test");
  const messages = Array.from({ length: count }, (_, i) =>
    i % 2 === 0
      ? { role: "user", content: `Question ${i}: how did week ${i} go for the storefront?` }
      : {
          role: "assistant",
          content:
            i % 3 === 0
              ? `Answer ${i}: steady.`
              : `## Answer ${i}\n- Orders **up** 4%\n- Refunds steady\n\n| Channel | Orders |\n|---|---|\n| Web | ${i} |\n| Mobile | ${i * 2} |\n\n\`\`\`ts\nconst week = ${i};\n\`\`\``,
        },
  );
  const [id] = await h.seed("conversations", [
    { organizationId: olivia!.organizationId, userId: olivia!._id, title: `Thread of ${count}`, messages, updatedAt: 1 },
  ]);
  return id!;
}

/** `count` messages in the chat of the task `taskId`: people's lines, agents' Markdown and system notes. */
export async function seedTaskChat(h: Harness, taskId: string, count: number): Promise<void> {
  const [task] = (await h.rows<{ _id: string; organizationId: string }>("tasks")).filter((t) => t._id === taskId);
  const start = Date.now() - count * 60_000;
  const docs = Array.from({ length: count }, (_, i) => ({
    organizationId: task!.organizationId,
    taskId,
    timestamp: start + i * 60_000,
    ...(i % 10 === 9
      ? { fromAgentId: "system", content: `Note ${i}`, isSystemMessage: true }
      : i % 2 === 0
        ? { fromAgentId: "human", content: `Message ${i} from a person` }
        : {
            fromAgentId: "kavi",
            content: i % 3 === 0 ? `Message ${i}: done.` : `### Message ${i}\n- first point\n- second point\n\n\`\`\`sh\nnpm test -- ${i}\n\`\`\``,
          }),
  }));
  for (let i = 0; i < docs.length; i += 500) await h.seed("taskMessages", docs.slice(i, i + 500));
}

/** How far the scrolling box is from its end, in pixels. */
export function distanceFromEnd(scroller: Locator): Promise<number> {
  return scroller.evaluate((el) => el.scrollHeight - el.scrollTop - el.clientHeight);
}

/**
 * Scrolls the box up by `step` pixels `times` times; after each step, once
 * the drawn rows have settled (measured, placed), answers how far the row
 * that stood at the top of the view moved against the step: 0 when the
 * reader kept their place. Rows are the elements carrying `data-row-key`.
 */
export async function placeDrift(scroller: Locator, step: number, times: number): Promise<number[]> {
  const drift: number[] = [];
  for (let k = 0; k < times; k++) {
    drift.push(
      await scroller.evaluate(async (box, by) => {
        // No named functions here: the page does not have the helpers the test's compiler adds for them.
        const anchor = Array.from(box.querySelectorAll<HTMLElement>("[data-row-key]")).find(
          (r) => r.getBoundingClientRect().bottom > box.getBoundingClientRect().top + 1,
        )!;
        const key = anchor.dataset.rowKey;
        const before = anchor.getBoundingClientRect().top;
        box.scrollTop -= by;
        // Settled: the same rows at the same places over three frames in a row.
        let last = "";
        for (let same = 0; same < 3;) {
          await new Promise((resolve) => requestAnimationFrame(resolve));
          const now = Array.from(box.querySelectorAll<HTMLElement>("[data-row-key]"), (r) => `${r.dataset.rowKey}@${r.style.top}`).join();
          same = now === last ? same + 1 : 0;
          last = now;
        }
        const after = box.querySelector<HTMLElement>(`[data-row-key="${key}"]`)!.getBoundingClientRect().top;
        return Math.round(after - before - by) || 0;
      }, step),
    );
  }
  return drift;
}
