import { useEffect, useId, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { Button, type ButtonProps } from "./Button";
import { rovingIndex } from "./rovingFocus";
import "../controls.css";

// A button that opens a menu of actions. Opening moves the focus to the first
// item (ArrowUp on the button: the last); the arrow keys, Home and End move
// among the items; Escape, Tab, a choice or a press outside close it, and the
// focus goes back to the button (Tab then goes on from there).
// The button says it opens a menu and whether it is open. The desktop
// window's engine makes a button that has a popup a popup button, which
// tells screen readers neither expandable nor expanded; there the button
// leaves out aria-haspopup, and its aria-expanded and aria-controls (the
// menu) say it. The start turns the popup mark off in the desktop window.

let popupMarked = true;

/** Whether menu buttons say aria-haspopup; the desktop window's start turns it off. */
export function markMenuButtonsAsPopups(marked: boolean): void {
  popupMarked = marked;
}

export type MenuEntry =
  | {
      key?: string;
      label: ReactNode;
      onSelect(): void;
      className?: string;
      /** The item that stands for the present value. */
      current?: boolean;
      title?: string;
      testId?: string;
    }
  | { separator: true; key?: string; className?: string };

export interface MenuProps {
  /** The button's content; it is also its accessible name unless `buttonProps` names it. */
  button: ReactNode;
  items: readonly MenuEntry[];
  /** The menu's accessible name. */
  menuLabel?: string;
  /** Props of the kit's Button that opens the menu (class, kind, title, test id, disabled). */
  buttonProps?: Omit<ButtonProps, "children" | "onClick">;
  /** The button is a bare <button> styled by `buttonProps.className` rather than the kit's look. */
  bareButton?: boolean;
  /** The class of the menu's surface. */
  menuClassName?: string;
  /** Drawn above the items inside the surface (who is signed in, a note). */
  header?: ReactNode;
  /** Drawn instead of the items when there are none. */
  empty?: ReactNode;
  /** Open state held by the caller (one of several menus open at a time); without it the menu holds its own. */
  open?: boolean;
  onOpenChange?(open: boolean): void;
}

type Entry = Extract<MenuEntry, { onSelect(): void }>;
const isItem = (e: MenuEntry): e is Entry => !("separator" in e);

export function Menu({ button, items, menuLabel, buttonProps, bareButton = false, menuClassName, header, empty, open: heldOpen, onOpenChange }: MenuProps) {
  const [ownOpen, setOwnOpen] = useState(false);
  const open = heldOpen ?? ownOpen;
  const buttonRef = useRef<HTMLButtonElement>(null);
  const surface = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const focusOnOpen = useRef<"first" | "last">("first");
  const menuId = useId();
  const setOpen = (next: boolean) => {
    if (heldOpen === undefined) setOwnOpen(next);
    onOpenChange?.(next);
  };
  const setOpenRef = useRef(setOpen);
  setOpenRef.current = setOpen;

  const menuItems = () => [...(list.current?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [])];
  const closeToButton = () => {
    setOpen(false);
    buttonRef.current?.focus();
  };

  useEffect(() => {
    if (!open) return;
    const shown = menuItems();
    (focusOnOpen.current === "last" ? shown[shown.length - 1] : shown[0])?.focus();
    focusOnOpen.current = "first";
    const onDown = (e: MouseEvent) => {
      const target = e.target as Node;
      const inside = [surface.current, list.current, buttonRef.current].some((el) => el?.contains(target));
      if (!inside) setOpenRef.current(false);
    };
    document.addEventListener("mousedown", onDown);
    return () => document.removeEventListener("mousedown", onDown);
  }, [open]);

  const onButtonKey = (e: KeyboardEvent<HTMLButtonElement>) => {
    if (e.key !== "ArrowDown" && e.key !== "ArrowUp") return;
    e.preventDefault();
    focusOnOpen.current = e.key === "ArrowUp" ? "last" : "first";
    if (open) {
      const shown = menuItems();
      (e.key === "ArrowUp" ? shown[shown.length - 1] : shown[0])?.focus();
    } else setOpen(true);
  };

  const onMenuKey = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === "Escape") {
      // The menu's Escape is not its dialog's or drawer's.
      e.preventDefault();
      e.stopPropagation();
      closeToButton();
      return;
    }
    if (e.key === "Tab") {
      closeToButton();
      return;
    }
    const shown = menuItems();
    const next = rovingIndex(e.key, shown.indexOf(document.activeElement as HTMLElement), shown.length, "vertical");
    if (next === null) return;
    e.preventDefault();
    shown[next]!.focus();
  };

  const trigger = {
    ref: buttonRef,
    "aria-haspopup": popupMarked ? "menu" : undefined,
    "aria-expanded": open,
    "aria-controls": open ? menuId : undefined,
    onClick: () => setOpen(!open),
    onKeyDown: onButtonKey,
  } as const;

  const entries = items.map((entry, i) =>
    isItem(entry) ? (
      <button
        key={entry.key ?? i}
        type="button"
        role="menuitem"
        tabIndex={-1}
        className={entry.className}
        title={entry.title}
        aria-current={entry.current || undefined}
        data-testid={entry.testId}
        onClick={() => {
          closeToButton();
          entry.onSelect();
        }}
      >
        {entry.label}
      </button>
    ) : (
      <div key={entry.key ?? i} role="separator" className={entry.className} />
    ),
  );
  const hasItems = items.some(isItem);
  const menu = (
    <div ref={list} role="menu" id={menuId} aria-label={menuLabel} className={header === undefined ? menuClassName : undefined} onKeyDown={onMenuKey}>
      {entries}
    </div>
  );

  return (
    <>
      {bareButton ? (
        <button type="button" {...buttonProps} {...trigger}>
          {button}
        </button>
      ) : (
        <Button {...buttonProps} {...trigger}>
          {button}
        </Button>
      )}
      {open &&
        (!hasItems && empty !== undefined ? (
          <div ref={surface} className={menuClassName} data-app-layer="">
            {empty}
          </div>
        ) : header === undefined ? (
          menu
        ) : (
          <div ref={surface} className={menuClassName} data-app-layer="">
            {header}
            {menu}
          </div>
        ))}
    </>
  );
}
