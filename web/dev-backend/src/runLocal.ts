import { resolve } from "node:path";
import { buildUi } from "./buildUi";
import { SEED_PASSWORD, seedPeople } from "./seed";
import { startDevBackend } from "./server";
import { serveStatic } from "./staticServer";

// `make run`: with DRUVO_BACKEND_URL unset, starts the local back end; builds
// the user interface against the back end and serves it on localhost.
const outDir = resolve(process.argv[2] ?? "../build/web-local");
const uiPort = Number(process.env.DRUVO_UI_PORT ?? 5173);
const backendPort = Number(process.env.DRUVO_DEV_BACKEND_PORT ?? 3213);

async function main(): Promise<void> {
  const given = process.env.DRUVO_BACKEND_URL ?? "";
  const dev = given === "" ? await startDevBackend({ port: backendPort }) : null;
  const backendUrl = dev ? dev.url : given;
  await buildUi(backendUrl, outDir);
  const ui = await serveStatic(outDir, uiPort);
  const uiUrl = ui.url.replace("127.0.0.1", "localhost");
  if (dev) {
    console.log(`Local back end: ${dev.url} (seeded; no deployment URL given)`);
    console.log(`Sign in as ${seedPeople.map((p) => `${p.email} (${p.role})`).join(", ")}; password ${SEED_PASSWORD}`);
    console.log(`E-mail codes: ${dev.url}/__control/email-code?email=<address>`);
  } else {
    console.log(`Back end: ${backendUrl}`);
  }
  console.log(`Druvo is running at ${uiUrl}/  (Ctrl-C stops it)`);
  const stop = () => {
    void Promise.all([ui.close(), dev?.stop()]).then(() => process.exit(0));
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

main().catch((e: unknown) => {
  console.error(`make run failed: ${e instanceof Error ? e.message : String(e)}`);
  process.exit(1);
});
