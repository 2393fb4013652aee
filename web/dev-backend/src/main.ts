import { startDevBackend } from "./server";
import { SEED_PASSWORD, seedPeople } from "./seed";

// Runs the local back end on its own: `tsx dev-backend/src/main.ts [--port N]`.
const portArg = process.argv.indexOf("--port");
const port = portArg !== -1 ? Number(process.argv[portArg + 1]) : Number(process.env.DRUVO_DEV_BACKEND_PORT ?? 3213);

startDevBackend({ port })
  .then((dev) => {
    console.log(`Druvo local back end at ${dev.url}`);
    console.log(`Seeded accounts (password ${SEED_PASSWORD}): ${seedPeople.map((p) => `${p.email} (${p.role})`).join(", ")}`);
    const stop = () => void dev.stop().then(() => process.exit(0));
    process.on("SIGINT", stop);
    process.on("SIGTERM", stop);
  })
  .catch((e: unknown) => {
    console.error(`Could not start the local back end on port ${port}: ${e instanceof Error ? e.message : String(e)}`);
    process.exit(1);
  });
