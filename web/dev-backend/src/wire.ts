// Encoding facts of the back-end client's sync protocol.

/** An unsigned 64-bit timestamp as 8 little-endian bytes in standard base64. */
export function encodeTs(ts: bigint): string {
  const buf = Buffer.alloc(8);
  buf.writeBigUInt64LE(ts);
  return buf.toString("base64");
}

export function decodeTs(text: string): bigint {
  return Buffer.from(text, "base64").readBigUInt64LE();
}

export interface Version {
  querySet: number;
  identity: number;
  ts: string;
}

/** Query paths arrive canonical; mutation and action paths as the caller wrote them. */
export function canonicalPath(udfPath: string): string {
  let path = udfPath.replace(/\.js$/, "");
  const colon = path.indexOf(":");
  if (colon === -1) return `${path}:default`;
  const mod = path.slice(0, colon).replace(/\.js$/, "");
  path = `${mod}:${path.slice(colon + 1)}`;
  return path;
}

/** Log lines the client expects in every reply that carries them. */
export const noLogLines: string[] = [];

/** A failure the pages see as an application error, carrying `data`. */
export class AppError extends Error {
  constructor(
    message: string,
    readonly data: unknown = null,
  ) {
    super(message);
  }
}

/** Arguments refused before the function runs; the service sends this text as it is. */
export class ArgumentValidationError extends Error {}

/** A failure turned into the fields of a failed reply. */
export function failureFields(error: unknown): { message: string; errorData?: unknown } {
  if (error instanceof AppError) return { message: error.message, errorData: error.data };
  if (error instanceof ArgumentValidationError) return { message: error.message };
  const text = error instanceof Error ? error.message : String(error);
  return { message: `Uncaught Error: ${text}` };
}
