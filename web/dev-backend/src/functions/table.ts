import type { Fn, Module } from "./registry";

/** Every function by wire name ("module:function"); a module defined twice stops the back end at start. */
export function functionTable(modules: readonly Module[]): ReadonlyMap<string, Fn> {
  const table = new Map<string, Fn>();
  const seen = new Set<string>();
  for (const m of modules) {
    if (seen.has(m.name)) throw new Error(`The module "${m.name}" is defined twice; each wire module has one file`);
    seen.add(m.name);
    for (const [name, fn] of Object.entries(m.functions)) table.set(`${m.name}:${name}`, fn);
  }
  return table;
}
