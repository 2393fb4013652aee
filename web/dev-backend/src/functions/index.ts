import { canonicalPath } from "../wire";
import * as listed from "./modules";
import type { Fn, Module } from "./registry";
import { functionTable } from "./table";

export const modules: readonly Module[] = Object.values(listed);

// Built when the back end loads, so that a name defined twice stops it at start.
export const functions = functionTable(modules);

export function findFunction(udfPath: string): Fn | undefined {
  return functions.get(canonicalPath(udfPath));
}

export function notFoundText(udfPath: string): string {
  return `Could not find public function for '${canonicalPath(udfPath)}'. Did you forget to run \`npx convex dev\` or \`npx convex deploy\`?`;
}
