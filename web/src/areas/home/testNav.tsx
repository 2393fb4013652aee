// Component tests of the home pages: the shell's navigation as recorded fakes.
import { render } from "@testing-library/react";
import type { ReactElement } from "react";
import { vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../frame/nav";

export function fakeNav() {
  return { navigate: vi.fn(), openTask: vi.fn(), openAgent: vi.fn(), hireAgent: vi.fn(), newThread: vi.fn(), openFile: vi.fn() } satisfies PageNav;
}

export function renderWithNav(page: ReactElement, nav = fakeNav()) {
  return { nav, ...render(<PageNavProvider value={nav}>{page}</PageNavProvider>) };
}
