import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { App } from "./App";

describe("App", () => {
  it("renders the frame into the document", () => {
    render(<App />);
    expect(screen.getByRole("heading").textContent).toBe("Druvo");
    expect(screen.getByTestId("frame-status").textContent).toMatch(/not built yet/);
  });
});
