import type { ReactNode } from "react";
import { Dialog } from "../../design";

// The dialog of the pages that draw their own heading and close control:
// the design system's Dialog, named by `title`, on the same closing and focus rules.

export interface ModalProps {
  title: string;
  onClose: () => void;
  children: ReactNode;
  width?: number;
  testId?: string;
}

export function Modal({ title, onClose, children, width = 560, testId }: ModalProps) {
  return (
    <Dialog bare title={title} onClose={onClose} width={width} testId={testId}>
      {children}
    </Dialog>
  );
}
