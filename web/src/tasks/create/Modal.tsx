import type { ReactNode } from "react";
import { Dialog } from "../../frame/design";
import "./dialogs.css";

export interface ModalProps {
  label: string;
  /** The dialog's width, in rem ("40rem"). */
  maxWidth: `${number}rem`;
  onClose: () => void;
  children: ReactNode;
}

/** A kit Dialog that draws its own heading, at a width given in rem: the frame of the drawer's fixes dialog. */
export function Modal({ label, maxWidth, onClose, children }: ModalProps) {
  return (
    <Dialog title={label} bare width={parseFloat(maxWidth) * 16} onClose={onClose} className="tc-dialog">
      {children}
    </Dialog>
  );
}
