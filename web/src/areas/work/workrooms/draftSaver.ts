// Saving one room's shared draft so that nothing typed is lost: a save goes
// 450 ms after the last change, one at a time, each on the version the
// previous answer gave; a save still waiting when the room closes goes at
// once. A refused save stops further saves until the person loads the
// latest draft.
import { SAVE_DEBOUNCE_MS } from "./liveModel";

export interface DraftSave {
  taskId: string;
  content: string;
  /** Left out for version 0. */
  expectedVersion?: number;
}

export interface DraftSaverEvents {
  /** A save was accepted and stored as this version. */
  saved(version: number): void;
  /** A save failed and nothing more is sent until `resume()` or `takeVersion()`. */
  failed(error: unknown): void;
}

export class DraftSaver {
  /** The draft version the text was last taken from or saved as. */
  base = 0;
  /** While set, changes are kept but not sent (a save was refused). */
  held = false;
  private waiting: string | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private inFlight = false;
  private closed = false;

  constructor(
    private readonly taskId: string,
    private readonly send: (save: DraftSave) => Promise<unknown>,
    private readonly events: DraftSaverEvents,
  ) {}

  /** Whether something is scheduled, waiting or on its way. */
  get busy(): boolean {
    return this.inFlight || this.timer !== null || this.waiting !== null;
  }

  /** The text changed: the save is due 450 ms after this change. */
  change(content: string): void {
    if (this.closed) return;
    this.waiting = content;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.pump();
    }, SAVE_DEBOUNCE_MS);
  }

  /** The text now is the room's draft of this version: nothing older waits to be sent. */
  takeVersion(version: number): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.waiting = null;
    this.base = version;
    this.held = false;
  }

  /** After a failure that was no refusal: what was typed since goes on. */
  resume(): void {
    this.held = false;
    this.pump();
  }

  /** The room closes: a save still waiting goes now; nothing is reported any more. */
  close(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.closed = true;
    this.pump();
  }

  private pump(): void {
    if (this.inFlight || this.timer !== null || this.waiting === null || this.held) return;
    const content = this.waiting;
    this.waiting = null;
    this.inFlight = true;
    const save: DraftSave = { taskId: this.taskId, content, ...(this.base !== 0 ? { expectedVersion: this.base } : {}) };
    this.send(save).then(
      (answer) => {
        const version = (answer as { version?: unknown } | null)?.version;
        if (typeof version === "number") {
          this.base = version;
          if (!this.closed) this.events.saved(version);
        }
        this.settle();
      },
      (error: unknown) => {
        this.held = true;
        this.inFlight = false;
        if (!this.closed) this.events.failed(error);
      },
    );
  }

  private settle(): void {
    this.inFlight = false;
    this.pump();
  }
}
