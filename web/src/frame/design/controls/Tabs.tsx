import { useId, useRef, type KeyboardEvent, type ReactNode } from "react";
import { Button, type ButtonProps } from "./Button";
import { rovingIndex } from "./rovingFocus";
import "../controls.css";

// A row of tabs over one panel. The chosen tab is the row's one Tab stop; the
// arrow keys, Home and End move along the row and choose as they go.

export interface TabItem<T extends string> {
  id: T;
  label: ReactNode;
  testId?: string;
}

interface TabRowProps<T extends string> {
  tabs: readonly TabItem<T>[];
  selected: T;
  onSelect(id: NoInfer<T>): void;
  /** The row's accessible name. */
  label?: string;
  className?: string;
  /** How a tab is drawn: the kit's button (with these props, chosen or not), or a bare button styled by `tabClassName`. */
  tabLook?: "button" | "bare";
  tabClassName?: string;
  tabProps?: (selected: boolean) => Omit<ButtonProps, "children">;
}

export interface TabListProps<T extends string> extends TabRowProps<T> {
  /** Ties the tabs to their panel; a TabPanel given the same base is the panel. */
  idBase: string;
  /** Whether a TabPanel with this base is drawn (the tabs then point at it). */
  withPanel?: boolean;
}

const tabId = (base: string, id: string) => `${base}-tab-${id}`;
const panelId = (base: string) => `${base}-panel`;

/** The row of tabs alone, for layouts that draw the panel elsewhere (see TabPanel). */
export function TabList<T extends string>({
  tabs,
  selected,
  onSelect,
  label,
  idBase,
  withPanel = true,
  className,
  tabLook = "button",
  tabClassName,
  tabProps,
}: TabListProps<T>) {
  const row = useRef<HTMLDivElement>(null);
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    const at = tabs.findIndex((t) => tabId(idBase, t.id) === (e.target as HTMLElement).id);
    const next = rovingIndex(e.key, at, tabs.length, "horizontal");
    if (next === null) return;
    e.preventDefault();
    onSelect(tabs[next]!.id);
    row.current?.querySelector<HTMLElement>(`[id="${tabId(idBase, tabs[next]!.id)}"]`)?.focus();
  };
  return (
    <div ref={row} role="tablist" aria-label={label} className={className} onKeyDown={onKeyDown}>
      {tabs.map((t) => {
        const chosen = t.id === selected;
        const common = {
          id: tabId(idBase, t.id),
          role: "tab",
          "aria-selected": chosen,
          "aria-controls": withPanel && chosen ? panelId(idBase) : undefined,
          tabIndex: chosen ? 0 : -1,
          "data-testid": t.testId,
          onClick: () => onSelect(t.id),
        } as const;
        return tabLook === "bare" ? (
          <button key={t.id} type="button" className={tabClassName} {...common}>
            {t.label}
          </button>
        ) : (
          <Button key={t.id} className={tabClassName} {...tabProps?.(chosen)} {...common}>
            {t.label}
          </Button>
        );
      })}
    </div>
  );
}

export interface TabPanelProps {
  idBase: string;
  /** The chosen tab's id: the panel is labelled by it. */
  selected: string;
  children: ReactNode;
  className?: string;
  testId?: string;
}

/** The panel of a TabList with the same base. */
export function TabPanel({ idBase, selected, children, className, testId }: TabPanelProps) {
  return (
    <div role="tabpanel" id={panelId(idBase)} aria-labelledby={tabId(idBase, selected)} tabIndex={0} className={className} data-testid={testId}>
      {children}
    </div>
  );
}

export interface TabsProps<T extends string> extends TabRowProps<T> {
  /** The chosen tab's content. */
  children: ReactNode;
  panelClassName?: string;
}

/** Tabs and their panel, one after the other. */
export function Tabs<T extends string>({ children, panelClassName, ...list }: TabsProps<T>) {
  const idBase = useId();
  return (
    <>
      <TabList {...list} idBase={idBase} />
      <TabPanel idBase={idBase} selected={list.selected} className={panelClassName}>
        {children}
      </TabPanel>
    </>
  );
}
