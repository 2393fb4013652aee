import { Command } from "cmdk";
import { useEffect, useLayoutEffect, useRef } from "react";
import type { TabId } from "../nav";
import { visibleDestinations, type PaletteDestination } from "./paletteDestinations";
import "./chrome.css";
import { navigateTo } from "../nav";

export interface CmdPaletteProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onNavigate: (tab: TabId) => void;
  isAdmin: boolean;
  isSuperAdmin: boolean;
}

/** A small outline icon per destination. */
function OutlineIcon({ tab }: { tab: string }) {
  const common = { fill: "none", stroke: "currentColor", strokeWidth: 1.5, strokeLinecap: "round" as const, strokeLinejoin: "round" as const };
  const shapes: Record<string, React.ReactNode> = {
    overview: <path d="M3 10 L10 4 L17 10 V17 H3 Z" {...common} />,
    dashboard: <path d="M3 4 H17 M3 10 H17 M3 16 H17" {...common} />,
    agents: (
      <>
        <circle cx="10" cy="7" r="3" {...common} />
        <path d="M4 17 C4 13 16 13 16 17" {...common} />
      </>
    ),
    approvals: <path d="M4 10 L8 14 L16 6" {...common} />,
    settings: (
      <>
        <circle cx="10" cy="10" r="3" {...common} />
        <circle cx="10" cy="10" r="7" {...common} />
      </>
    ),
    costs: <path d="M10 3 V17 M14 6 H8 A2 2 0 0 0 8 10 H12 A2 2 0 0 1 12 14 H6" {...common} />,
  };
  return (
    <svg width="16" height="16" viewBox="0 0 20 20" aria-hidden="true">
      {shapes[tab] ?? <rect x="3.5" y="3.5" width="13" height="13" rx="3" {...common} />}
    </svg>
  );
}

/**
 * Gives the focus back to what had it when the palette opened. The dialog
 * library returns it only to a trigger of its own, which the palette (opened
 * by a shortcut or the top bar) has none of, and would leave it on nothing.
 */
function useFocusReturn(open: boolean): void {
  const opener = useRef<HTMLElement | null>(null);
  // Read before the dialog takes the focus (in its own effects, after this).
  useLayoutEffect(() => {
    if (open) opener.current = document.activeElement instanceof HTMLElement && document.activeElement !== document.body ? document.activeElement : null;
  }, [open]);
  useEffect(() => {
    if (open || !opener.current) return;
    const target = opener.current;
    opener.current = null;
    // After the library's own attempt, which it makes once the dialog is gone.
    const timer = window.setTimeout(() => {
      const lost = document.activeElement === null || document.activeElement === document.body;
      if (lost && target.isConnected) target.focus();
    }, 0);
    return () => window.clearTimeout(timer);
  }, [open]);
}

export function CmdPalette({ open, onOpenChange, onNavigate, isAdmin, isSuperAdmin }: CmdPaletteProps) {
  const destinations = visibleDestinations(isAdmin, isSuperAdmin);
  useFocusReturn(open);

  const choose = (d: PaletteDestination) => {
    if (d.subSection && d.tab === "settings") {
      try {
        navigateTo("settings", d.subSection);
      } catch {
        // navigation still happens
      }
    }
    onNavigate(d.tab);
    onOpenChange(false);
  };

  return (
    <Command.Dialog
      open={open}
      onOpenChange={onOpenChange}
      label="Navigate to..."
      overlayClassName="cmd-palette-backdrop"
      contentClassName="cmd-palette-dialog"
    >
      <div className="cmd-palette-box">
        <Command.Input placeholder="Where do you want to go..." />
        <Command.List>
          <Command.Empty>No results found.</Command.Empty>
          <Command.Group heading="Navigation">
            {destinations.map((d) => (
              <Command.Item key={`${d.tab}:${d.label}`} value={d.label} keywords={[...d.keywords]} onSelect={() => choose(d)}>
                <OutlineIcon tab={d.tab} />
                <span>{d.label}</span>
              </Command.Item>
            ))}
          </Command.Group>
        </Command.List>
        <div className="cmd-palette-keys">
          <span>↑↓ navigate</span>
          <span>↵ select</span>
          <span>esc close</span>
        </div>
      </div>
    </Command.Dialog>
  );
}
