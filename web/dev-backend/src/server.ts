import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo, Socket } from "node:net";
import { WebSocketServer } from "ws";
import { randomBytes } from "node:crypto";
import { Backend, type PlannedFailure } from "./backend";
import type { Kind } from "./functions/registry";
import { SyncConnection, type ReplyCache } from "./sync";
import { seedTaskVolume } from "./seed/tasks";

export interface DevBackend {
  backend: Backend;
  /** "http://127.0.0.1:<port>" */
  url: string;
  port: number;
  /** Stops listening and drops every socket; the state is kept. */
  stop(): Promise<void>;
  /** Listens again on the same port with the same state. */
  start(): Promise<void>;
}

/** Pages may call from a loopback origin or the desktop shell's private origin. */
export function allowedOrigin(origin: string | undefined): boolean {
  if (origin === undefined) return true; // not a browser page
  if (origin === "druvo://localhost") return true;
  try {
    const u = new URL(origin);
    return (u.protocol === "http:" || u.protocol === "https:") && ["localhost", "127.0.0.1", "[::1]"].includes(u.hostname);
  } catch {
    return false;
  }
}

const MAX_BODY = 20 * 1024 * 1024;

function readBody(req: IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on("data", (c: Buffer) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(new Error("body too large"));
        req.destroy();
      } else chunks.push(c);
    });
    req.on("end", () => resolve(Buffer.concat(chunks)));
    req.on("error", reject);
  });
}

function json(res: ServerResponse, status: number, body: unknown): void {
  res.writeHead(status, { "Content-Type": "application/json" });
  res.end(JSON.stringify(body));
}

function cors(req: IncomingMessage, res: ServerResponse): boolean {
  const origin = req.headers.origin;
  if (!allowedOrigin(origin)) {
    json(res, 403, { error: "origin not allowed" });
    return false;
  }
  if (origin !== undefined) {
    res.setHeader("Access-Control-Allow-Origin", origin);
    res.setHeader("Vary", "Origin");
    res.setHeader("Access-Control-Allow-Headers", "Content-Type, Convex-Client, Authorization");
    res.setHeader("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  }
  return true;
}

async function handleHttp(backend: Backend, req: IncomingMessage, res: ServerResponse): Promise<void> {
  const url = new URL(req.url ?? "/", "http://localhost");
  const path = url.pathname;

  if (path.startsWith("/__control/")) return control(backend, req, res, path, url);
  if (!cors(req, res)) return;
  if (req.method === "OPTIONS") {
    res.writeHead(204);
    res.end();
    return;
  }

  const fnRoute = /^\/api\/(query|mutation|action)$/.exec(path);
  if (fnRoute && req.method === "POST") {
    const body = JSON.parse((await readBody(req)).toString("utf8") || "{}") as { path?: string; args?: unknown };
    const bearer = /^Bearer (.+)$/.exec(req.headers.authorization ?? "")?.[1];
    const identity = bearer ? backend.tokens.verify(bearer) : null;
    const args = (Array.isArray(body.args) ? body.args[0] : body.args) ?? {};
    const outcome = await backend.run(fnRoute[1] as Kind, String(body.path ?? ""), args as Record<string, unknown>, identity);
    if (outcome.ok) return json(res, 200, { status: "success", value: outcome.value, logLines: [] });
    const failed: Record<string, unknown> = { status: "error", errorMessage: outcome.message, logLines: [] };
    if ("errorData" in outcome) failed.errorData = outcome.errorData ?? null;
    return json(res, 560, failed);
  }

  if (path === "/api/storage/upload" && req.method === "POST") {
    if (!backend.takeUploadToken(url.searchParams.get("token") ?? "")) return json(res, 403, { error: "invalid upload URL" });
    const body = await readBody(req);
    const storageId = `kg${randomBytes(12).toString("hex")}`;
    backend.files.set(storageId, { type: req.headers["content-type"] ?? "application/octet-stream", body });
    return json(res, 200, { storageId });
  }
  const file = /^\/api\/storage\/([a-z0-9]+)$/.exec(path);
  if (file && req.method === "GET") {
    const f = backend.files.get(file[1]!);
    if (!f) return json(res, 404, { error: "not found" });
    res.writeHead(200, { "Content-Type": f.type, "X-Content-Type-Options": "nosniff" });
    res.end(f.body);
    return;
  }
  if (path === "/" && req.method === "GET") {
    res.writeHead(200, { "Content-Type": "text/plain" });
    res.end("Druvo local back end\n");
    return;
  }
  json(res, 404, { error: "not found" });
}

// Routes for tests and newcomers: reset, seed, patch, recorded calls, planned
// failures and answers, calls held until released, the e-mail code waiting
// for an address. Not offered to pages.
async function control(backend: Backend, req: IncomingMessage, res: ServerResponse, path: string, url: URL): Promise<void> {
  if (req.headers.origin !== undefined) return json(res, 403, { error: "control routes are not for pages" });
  const body = req.method === "POST" ? (JSON.parse((await readBody(req)).toString("utf8") || "{}") as Record<string, unknown>) : {};
  switch (`${req.method} ${path}`) {
    case "POST /__control/reset":
      backend.reset();
      return json(res, 200, { ok: true });
    case "POST /__control/seed": {
      const table = String(body.table ?? "");
      const docs = Array.isArray(body.docs) ? (body.docs as Record<string, unknown>[]) : [];
      if (table === "") return json(res, 400, { error: "table is required" });
      const ids = docs.map((d) => backend.db.insert(table, d));
      backend.notifyWrites();
      return json(res, 200, { ids });
    }
    case "POST /__control/patch": {
      const table = String(body.table ?? "");
      const id = String(body.id ?? "");
      const fields = body.fields;
      if (table === "" || id === "" || typeof fields !== "object" || fields === null) return json(res, 400, { error: "table, id and fields are required" });
      if (!backend.db.get(table, id)) return json(res, 404, { error: `no ${table} row ${id}` });
      backend.db.patch(table, id, fields as Record<string, unknown>);
      backend.notifyWrites();
      return json(res, 200, { ok: true });
    }
    case "GET /__control/calls":
      return json(res, 200, backend.calls);
    case "POST /__control/fail-next": {
      const fn = String(body.path ?? "");
      if (fn === "") return json(res, 400, { error: "path is required" });
      const failure: PlannedFailure = { message: String(body.message ?? "planned failure") };
      if ("data" in body) failure.data = body.data;
      if (body.untilCleared === true) failure.untilCleared = true;
      backend.planFailure(fn, failure);
      return json(res, 200, { ok: true });
    }
    case "POST /__control/clear-failure": {
      const fn = String(body.path ?? "");
      if (fn === "") return json(res, 400, { error: "path is required" });
      backend.clearFailure(fn);
      return json(res, 200, { ok: true });
    }
    case "POST /__control/answer-next": {
      const fn = String(body.path ?? "");
      if (fn === "" || !("value" in body)) return json(res, 400, { error: "path and value are required" });
      backend.planAnswer(fn, body.value);
      return json(res, 200, { ok: true });
    }
    case "POST /__control/hold-next": {
      const fn = String(body.path ?? "");
      if (fn === "") return json(res, 400, { error: "path is required" });
      backend.planHold(fn);
      return json(res, 200, { ok: true });
    }
    case "POST /__control/release": {
      const fn = String(body.path ?? "");
      if (fn === "") return json(res, 400, { error: "path is required" });
      return json(res, 200, { released: backend.release(fn) });
    }
    case "GET /__control/rows":
      return json(res, 200, backend.db.all(url.searchParams.get("table") ?? ""));
    case "GET /__control/email-code": {
      const code = backend.tokens.pendingCode(url.searchParams.get("email") ?? "");
      return code === null ? json(res, 404, { error: "no code waiting" }) : json(res, 200, { code });
    }
    case "POST /__control/seed-tasks": {
      // The board's volume: `count` more tasks of the seeded organisation.
      const count = Number(body.count);
      if (!Number.isInteger(count) || count < 1 || count > 50_000) return json(res, 400, { error: "count must be a whole number from 1 to 50000" });
      const org = backend.db.find("organizations", (o) => o.slug === "northwind");
      if (!org) return json(res, 409, { error: "the seeded organisation is missing" });
      const ids = seedTaskVolume(backend.db, org._id, count, Date.now());
      backend.notifyWrites();
      return json(res, 200, { ids });
    }
    case "GET /__control/outbox":
      // The e-mails the stand-in mail server would have sent, oldest first.
      return json(
        res,
        200,
        backend.db.all("mailOutbox").sort((a, b) => Number(a.sentAt) - Number(b.sentAt)),
      );
    default:
      return json(res, 404, { error: "unknown control route" });
  }
}

/** Starts the local back end on 127.0.0.1 (port 0: any free port). */
export async function startDevBackend(options: { port?: number; backend?: Backend } = {}): Promise<DevBackend> {
  const backend = options.backend ?? new Backend();
  const replies: ReplyCache = new Map();
  const wss = new WebSocketServer({ noServer: true });
  const sockets = new Set<Socket>();
  let server: Server | null = null;
  let port = options.port ?? 0;

  const listen = () =>
    new Promise<void>((resolve, reject) => {
      const s = createServer((req, res) => {
        handleHttp(backend, req, res).catch((e) => {
          if (!res.headersSent) json(res, 400, { error: String(e instanceof Error ? e.message : e) });
          else res.end();
        });
      });
      s.on("connection", (sock) => {
        sockets.add(sock);
        sock.on("close", () => sockets.delete(sock));
      });
      s.on("upgrade", (req, socket, head) => {
        const path = new URL(req.url ?? "/", "http://localhost").pathname;
        if (!/^\/api\/[^/]+\/sync$/.test(path) || !allowedOrigin(req.headers.origin)) {
          socket.write("HTTP/1.1 403 Forbidden\r\n\r\n");
          socket.destroy();
          return;
        }
        wss.handleUpgrade(req, socket, head, (ws) => new SyncConnection(ws, backend, replies));
      });
      s.once("error", reject);
      s.listen(port, "127.0.0.1", () => {
        port = (s.address() as AddressInfo).port;
        backend.baseUrl = `http://127.0.0.1:${port}`;
        server = s;
        resolve();
      });
    });

  await listen();
  const handle: DevBackend = {
    backend,
    get url() {
      return `http://127.0.0.1:${port}`;
    },
    get port() {
      return port;
    },
    async stop() {
      const s = server;
      server = null;
      if (!s) return;
      for (const ws of wss.clients) ws.terminate();
      for (const sock of sockets) sock.destroy();
      await new Promise<void>((r) => s.close(() => r()));
    },
    start: listen,
  };
  return handle;
}
