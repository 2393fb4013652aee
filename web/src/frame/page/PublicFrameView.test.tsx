import { render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The public brief view with the back end answered from the shared table.
vi.mock("../backend/hooks", async () => (await import("../../test/backendMock")).backendHooks);
const { backend } = await import("../../test/backendMock");
const { PublicFrameView } = await import("./PublicFrameView");

const brief = (fields: Record<string, unknown>) => ({ _id: "f1", title: "Q3 brief", blocks: [], ...fields });
const accentBar = () => screen.getByRole("banner").lastElementChild as HTMLElement;

beforeEach(() => backend.reset());

describe("PublicFrameView", () => {
  it("asks for the brief by its token, loading until it answers, and says when there is none", () => {
    const { rerender } = render(<PublicFrameView token="tok-1" />);
    expect(screen.getByText("Loading frame…").textContent).toBe("Loading frame…");
    expect(backend.subscriptions.at(-1)).toEqual({ name: "frames:getByShareToken", args: { shareToken: "tok-1" } });
    backend.answer("frames:getByShareToken", null);
    rerender(<PublicFrameView token="tok-1" />);
    expect(screen.getByRole("heading", { name: "Frame not found" }).tagName).toBe("H1");
  });

  it.each([
    ["a six-digit colour", "#10b981", "#10b981"],
    ["a short colour, widened", "#0f0", "#00ff00"],
    ["a url() from data", "url(https://evil.example/x)", "#6366f1"],
    ["a colour name", "red", "#6366f1"],
    ["no colour", undefined, "#6366f1"],
  ])("draws its accent from %s only when it is a hex colour", (_title, accentColor, drawn) => {
    backend.answer("frames:getByShareToken", brief({ accentColor }));
    render(<PublicFrameView token="t" />);
    expect(accentBar().style.getPropertyValue("--pf-accent")).toBe(drawn);
  });

  it("shows a metric whose value is a record as text instead of failing", () => {
    const metric = JSON.stringify([{ label: "Revenue", value: { amount: 12, unit: "k" }, change: 5, trend: "up" }]);
    backend.answer("frames:getByShareToken", brief({ blocks: [{ id: "b1", type: "metric", content: metric }] }));
    const { container } = render(<PublicFrameView token="t" />);
    expect(container.querySelector(".pf-metric-value")?.textContent).toBe('{"amount":12,"unit":"k"}');
    expect(container.querySelector(".pf-chip")?.textContent).toBe("↑ 5");
  });

  it.each([
    ["an https logo is shown", "https://cdn.example/logo.png", "https://cdn.example/logo.png"],
    ["a javascript: logo is left out", "javascript:alert(1)", null],
    ["a relative logo is left out", "//evil.example/x.png", null],
  ])("%s", (_title, logoUrl, src) => {
    backend.answer("frames:getByShareToken", brief({ logoUrl }));
    render(<PublicFrameView token="t" />);
    expect(screen.queryByAltText("Logo")?.getAttribute("src") ?? null).toBe(src);
  });
});
