import { Overlay, type OverlayProps } from "./Overlay";

export type DialogProps = OverlayProps;

/** A modal dialog in the middle of the window; see Overlay for its closing and focus rules. */
export function Dialog(props: DialogProps) {
  return <Overlay {...props} placement="center" />;
}

export type DrawerProps = OverlayProps;

/** A modal panel along the window's right edge, on the dialog's rules. */
export function Drawer(props: DrawerProps) {
  return <Overlay {...props} placement="side" />;
}
