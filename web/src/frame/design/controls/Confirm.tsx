import { useEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import { Button } from "./Button";
import { Dialog } from "./Dialog";
import "../controls.css";

// The question asked before an action that cannot be taken back, in the kit's
// dialog rather than the platform's unthemed box: `askToConfirm(question)`
// resolves true on "OK" and false on "Cancel", Escape or a press outside.
// One question is shown at a time; later ones wait their turn. The dialog
// lives in a root of its own at the end of the document, so any code (a hook,
// a handler) can ask without drawing anything.

interface Question {
  id: number;
  text: string;
  answer(yes: boolean): void;
}

const waiting: Question[] = [];
let redraw: (() => void) | null = null;
let host: HTMLElement | null = null;
let asked = 0;

function ensureHost(): void {
  if (host?.isConnected && redraw) return;
  host = document.createElement("div");
  host.className = "druvo-confirm-host";
  document.body.append(host);
  createRoot(host).render(<ConfirmHost />);
}

/** Asks `question` (shown as written, line breaks kept); true when the user confirms. */
export function askToConfirm(question: string): Promise<boolean> {
  return new Promise((resolve) => {
    waiting.push({ id: ++asked, text: question, answer: resolve });
    ensureHost();
    redraw?.();
  });
}

function ConfirmHost() {
  const [, setTurn] = useState(0);
  useEffect(() => {
    redraw = () => setTurn((n) => n + 1);
    return () => {
      redraw = null;
    };
  }, []);
  const question = waiting[0];
  if (!question) return null;
  const answer = (yes: boolean) => {
    waiting.shift();
    question.answer(yes);
    redraw?.();
  };
  return <ConfirmDialog key={question.id} text={question.text} onAnswer={answer} />;
}

function ConfirmDialog({ text, onAnswer }: { text: string; onAnswer(yes: boolean): void }) {
  return (
    <Dialog title={text} bare onClose={() => onAnswer(false)} width={440} testId="confirm-dialog" className="druvo-confirm">
      <p className="druvo-confirm-text">{text}</p>
      <div className="druvo-confirm-buttons">
        <Button data-autofocus onClick={() => onAnswer(false)}>
          Cancel
        </Button>
        <Button kind="primary" onClick={() => onAnswer(true)}>
          OK
        </Button>
      </div>
    </Dialog>
  );
}
