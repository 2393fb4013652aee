import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The hire dialog against the shared back-end table.
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
vi.mock("../backend/hooks", async () => (await import("../../test/backendMock")).backendHooks);
const { backend } = await import("../../test/backendMock");
const { HireAgentDialog } = await import("./HireAgentDialog");

const researcher = { id: "researcher", name: "Researcher", department: "research", persona: "Digs through sources.", level: "specialist" };

function open() {
  const onHired = vi.fn();
  const onClose = vi.fn();
  render(<HireAgentDialog dark={false} open onClose={onClose} existingAgents={[]} onHired={onHired} />);
  fireEvent.click(document.querySelector('[data-template="researcher"]')!);
  return { onHired, onClose };
}
const hireButton = () => screen.getByRole("button", { name: "＋ Hire agent" });

beforeEach(() => {
  backend.reset();
  backend.answer("agents:getTemplates", [researcher]);
  toast.success.mockClear();
  toast.error.mockClear();
});

describe("HireAgentDialog", () => {
  it("hires the chosen template, says so and hands the new agent's id on", async () => {
    const { onHired, onClose } = open();
    await act(async () => fireEvent.click(hireButton()));
    expect(backend.callsOf("agents:create")).toMatchObject([{ agentId: "researcher", name: "Researcher", persona: "Digs through sources." }]);
    expect(toast.success).toHaveBeenCalledWith("Hired Researcher", { description: "Agent id · researcher. Open the live view to watch them work." });
    expect(onHired).toHaveBeenCalledWith("researcher");
    expect(onClose).toHaveBeenCalled();
  });

  it("shows the service's words when the hire fails and keeps the choice for another try", async () => {
    const { onHired, onClose } = open();
    backend.failNext("agents:create", "The organisation has reached its agent limit");
    await act(async () => fireEvent.click(hireButton()));
    expect(toast.error).toHaveBeenCalledWith("Could not hire agent", { description: "The organisation has reached its agent limit" });
    expect(onHired).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByTestId("hire-summary").textContent).toBe("Hiring Researcher · researcher");
    expect((hireButton() as HTMLButtonElement).disabled).toBe(false);
  });
});
