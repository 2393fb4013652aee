import type { ReactNode } from "react";
import { Modal } from "../../../frame/page/shared/Modal";

/** A titled dialog with a close button; Escape or a click beside it closes it too. */
export function Dialog({ title, onClose, children, testId }: { title: string; onClose: () => void; children: ReactNode; testId?: string }) {
  return (
    <Modal title={title} onClose={onClose} width={620} testId={testId}>
      <div style={{ display: "flex", flexDirection: "column", gap: 12 }}>
        <header className="sq-dialog-head">
          <h2>{title}</h2>
          <button type="button" className="sq-icon" aria-label="Close" onClick={onClose}>×</button>
        </header>
        {children}
      </div>
    </Modal>
  );
}
