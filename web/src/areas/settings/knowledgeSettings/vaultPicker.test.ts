import { describe, expect, it } from "vitest";
import { guessVaultPath, projectSubfolders, vaultLabel } from "./vaultPicker";

describe("the agents' vault picker", () => {
  it.each([
    ["a slash path", "/home/user/Vaults/Work", "Work"],
    ["a backslash path", "C:\\Users\\me\\Vaults\\Work", "C:\\Users\\me\\Vaults\\Work"],
    ["a trailing slash", "/home/user/Vaults/", ""],
  ])("labels %s", (_title, path, label) => {
    expect(vaultLabel(path)).toBe(label);
  });

  it.each([
    ["beside the first known vault", ["/home/user/Vaults/Work", "/other/Notes"], "/home/user/Vaults/Personal"],
    ["a known vault without a slash", ["Work"], "/Personal"],
    ["no known vault", [], ""],
  ])("guesses %s", (_title, known, guess) => {
    expect(guessVaultPath(known, "Personal")).toBe(guess);
  });

  it.each([
    ["hidden folders dropped, the rest sorted", [".obsidian", "Platform", ".git", "Archive", "daily"], ["Archive", "Platform", "daily"]],
    ["none", [], []],
  ])("subfolders: %s", (_title, names, shown) => {
    expect(projectSubfolders(names)).toEqual(shown);
  });
});
