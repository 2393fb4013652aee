import type { Store } from "../store";
import { ArgumentValidationError } from "../wire";

// Argument validators: a function declares each field it takes and receives
// only those, checked, with the service's validation texts.

export interface Arg<T> {
  readonly optional: boolean;
  /** How the service writes the validator in its messages, e.g. v.string(). */
  readonly shown: string;
  parse(value: unknown, path: string, db: Store): T;
}

export type Shape = Record<string, Arg<unknown>>;
export type Parsed<S extends Shape> = { [K in keyof S]: S[K] extends Arg<infer T> ? T : never };

function mismatch(path: string, value: unknown, shown: string): ArgumentValidationError {
  return new ArgumentValidationError(
    `ArgumentValidationError: Value does not match validator.\nPath: ${path || "."}\nValue: ${JSON.stringify(value) ?? String(value)}\nValidator: ${shown}`,
  );
}

function simple<T>(shown: string, test: (v: unknown) => boolean): Arg<T> {
  return {
    optional: false,
    shown,
    parse(value, path) {
      if (!test(value)) throw mismatch(path, value, shown);
      return value as T;
    },
  };
}

export const text = simple<string>("v.string()", (v) => typeof v === "string");
export const number = simple<number>("v.number()", (v) => typeof v === "number" && Number.isFinite(v));
export const boolean = simple<boolean>("v.boolean()", (v) => typeof v === "boolean");
/** Anything the client can send; for records the back end keeps as given. */
export const any = simple<unknown>("v.any()", () => true);

/** The id of a document of `table` (not necessarily still present). */
export function id(table: string): Arg<string> {
  const shown = `v.id("${table}")`;
  return {
    optional: false,
    shown,
    parse(value, path, db) {
      if (typeof value !== "string" || db.tableOf(value) !== table) throw mismatch(path, value, shown);
      return value;
    },
  };
}

export function oneOf<const T extends string>(...values: T[]): Arg<T> {
  return simple<T>(`v.union(${values.map((v) => `v.literal("${v}")`).join(", ")})`, (v) => values.includes(v as T));
}

export function optional<T>(inner: Arg<T>): Arg<T | undefined> {
  return {
    optional: true,
    shown: `v.optional(${inner.shown})`,
    parse: (value, path, db) => (value === undefined ? undefined : inner.parse(value, path, db)),
  };
}

export function list<T>(item: Arg<T>): Arg<T[]> {
  const shown = `v.array(${item.shown})`;
  return {
    optional: false,
    shown,
    parse(value, path, db) {
      if (!Array.isArray(value)) throw mismatch(path, value, shown);
      return value.map((v, i) => item.parse(v, `${path}[${i}]`, db));
    },
  };
}

export function object<S extends Shape>(shape: S): Arg<Parsed<S>> {
  const shown = `v.object({${Object.entries(shape)
    .map(([k, a]) => `${k}: ${a.shown}`)
    .join(", ")}})`;
  return {
    optional: false,
    shown,
    parse(value, path, db) {
      if (value === null || typeof value !== "object" || Array.isArray(value)) throw mismatch(path, value, shown);
      return fields(shape, value as Record<string, unknown>, path, db);
    },
  };
}

/** The declared fields of `value`, each checked; a missing or an extra field is refused. */
export function fields<S extends Shape>(shape: S, value: Record<string, unknown>, path: string, db: Store): Parsed<S> {
  for (const key of Object.keys(value)) {
    if (!Object.hasOwn(shape, key) && value[key] !== undefined) {
      throw new ArgumentValidationError(`ArgumentValidationError: Object contains extra field \`${key}\` that is not in the validator.`);
    }
  }
  const out: Record<string, unknown> = {};
  for (const [key, arg] of Object.entries(shape)) {
    const given = Object.hasOwn(value, key) ? value[key] : undefined;
    if (given === undefined && !arg.optional) {
      throw new ArgumentValidationError(
        `ArgumentValidationError: Object is missing the required field \`${key}\`. Consider wrapping the field validator in \`v.optional(...)\` if this is expected.`,
      );
    }
    const parsed = arg.parse(given, `${path}.${key}`, db);
    if (parsed !== undefined) out[key] = parsed;
  }
  return out as Parsed<S>;
}

/** A record of any keys whose values all pass `value` (settings maps, channel configurations). */
export function record<T>(value: Arg<T>): Arg<Record<string, T>> {
  const shown = `v.record(v.string(), ${value.shown})`;
  return {
    optional: false,
    shown,
    parse(given, path, db) {
      if (given === null || typeof given !== "object" || Array.isArray(given)) throw mismatch(path, given, shown);
      return Object.fromEntries(Object.entries(given as Record<string, unknown>).map(([k, v]) => [k, value.parse(v, `${path}.${k}`, db)]));
    },
  };
}

/** `inner` or an explicit null, which a form sends to clear a stored field. */
export function nullable<T>(inner: Arg<T>): Arg<T | null> {
  return {
    optional: inner.optional,
    shown: `v.union(${inner.shown}, v.null())`,
    parse: (value, path, db) => (value === null ? null : inner.parse(value, path, db)),
  };
}
