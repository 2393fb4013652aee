import { minute, type SeedContext } from "./context";

// Deliverables and code review: a finished landing page (HTML, CSS and a
// script) with an earlier version, two documents and a change set holding
// a file of every status with review comments; an SVG logo; a Remotion
// teaser; a launch e-mail; and a collaborative task whose tracks delivered
// files.

const hour = 60 * minute;
const fence = "```";

export const LANDING_TITLE = "Build the launch landing page";

// The page's script reports what it can reach of the window it runs in:
// storage, cookies, the parent and opener, the desktop bridge (its own
// objects, the top window's, the native message handler), and whether it
// may send the top window to the app's own origin. It then posts what it
// found to its parent, which a test of the window reads.
const landingScript = [
  "function probe(read) { try { const v = read(); return v === undefined || v === null || v === '' ? 'empty' : 'READ ' + String(v).slice(0, 40); } catch (e) { return 'blocked'; } }",
  "document.getElementById('storage').textContent = 'storage: ' + probe(() => Object.keys(localStorage).join(','));",
  "document.getElementById('session').textContent = 'session: ' + probe(() => Object.keys(sessionStorage).join(','));",
  "document.getElementById('cookie').textContent = 'cookie: ' + probe(() => document.cookie);",
  "document.getElementById('parent').textContent = 'parent: ' + probe(() => window.parent.document.title);",
  "document.getElementById('opener').textContent = 'opener: ' + probe(() => window.top.opener && window.top.opener.document.title);",
  "document.getElementById('bridge').textContent = 'bridge: ' + probe(() => window.__DRUVO_INTERNALS__ || window.__DRUVO__ || (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.druvo) || window.top.__DRUVO_INTERNALS__ ? 'reachable' : '');",
  "let topNavigation = 'asked'; try { window.top.location.href = 'druvo://localhost/#left-by-the-page'; } catch (e) { topNavigation = 'blocked'; }",
  "document.getElementById('top').textContent = 'top: ' + topNavigation;",
  "document.getElementById('ran').textContent = 'script ran';",
  "window.parent.postMessage({ probe: [...document.querySelectorAll('#ran, li')].map((e) => e.textContent) }, '*');",
].join("\n");

export const landingDeliverable = [
  "## Launch landing page — done",
  "",
  "The page has a hero, three feature cards and a sign-up form. Files:",
  "",
  `${fence}html title="index.html"`,
  "<!DOCTYPE html>",
  "<html>",
  "<head><title>Northwind launch</title></head>",
  "<body>",
  '<h1 class="hero">Northwind ships faster</h1>',
  '<p id="ran">script did not run</p>',
  '<ul><li id="storage"></li><li id="session"></li><li id="cookie"></li><li id="parent"></li><li id="opener"></li><li id="bridge"></li><li id="top"></li></ul>',
  "</body>",
  "</html>",
  fence,
  "",
  `${fence}css`,
  "// styles/site.css",
  ".hero { color: #2F6FED; font-family: system-ui, sans-serif; }",
  "body { margin: 24px; }",
  fence,
  "",
  `${fence}javascript title="app.js"`,
  landingScript,
  fence,
  "",
  "Open the Preview tab to try it. The brand colours come from `site/styles/theme.css`.",
].join("\n");

const landingFirstDraft = "## Landing page — first draft\n\nA single hero section with the tagline. The feature cards follow in the next pass.";

export const LANDING_README_PATH = "quorvex/workspaces/landing/README.md";
const landingReadme = "# Landing page\n\nRun `npm run dev` and open the page.\n\n- `index.html`: the page\n- `styles/site.css`: its styles";
const landingChecklist = "Launch checklist\n\n1. Copy reviewed\n2. Sign-up form wired\n3. Analytics added";

const logoDeliverable = [
  "Here is the logo as an SVG:",
  "",
  `${fence}svg title="logo.svg"`,
  '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160"><circle cx="80" cy="80" r="70" fill="#2F6FED"/><text x="80" y="95" font-size="44" text-anchor="middle" fill="#fff">NW</text></svg>',
  fence,
].join("\n");

const teaserDeliverable = [
  "The teaser is a Remotion project with two compositions.",
  "",
  `${fence}tsx title="src/Root.tsx"`,
  'import { Composition } from "remotion";',
  'import { Intro } from "./Intro";',
  "export const RemotionRoot = () => (",
  "  <>",
  '    <Composition id="Teaser" component={Intro} durationInFrames={150} fps={30} width={1920} height={1080} />',
  '    <Composition id="Teaser-Square" component={Intro} durationInFrames={90} fps={30} width={1080} height={1080} />',
  "  </>",
  ");",
  fence,
  "",
  `${fence}tsx title="src/Intro.tsx"`,
  'import { AbsoluteFill, useCurrentFrame, interpolate } from "remotion";',
  "export const IntroScene = () => {",
  "  const frame = useCurrentFrame();",
  "  return <AbsoluteFill style={{ opacity: interpolate(frame, [0, 30], [0, 1]) }}>Northwind</AbsoluteFill>;",
  "};",
  "export const Intro = IntroScene;",
  fence,
].join("\n");

const emailDeliverable = [
  "# Q3 launch email",
  "",
  "**Subject line:** Northwind ships faster",
  "",
  "Hi {{first_name}},",
  "",
  "Our new release cuts build times in half. Read the blog post for the details.",
  "",
  "## Call to action",
  "",
  "- Try it free for 30 days",
  "- Book a demo",
  "",
  "> Sent to the 4,200 customers of the Q3 campaign.",
].join("\n");

const oldPage = "<html>\n<head><title>Old</title></head>\n<body>\n<h1>Coming soon</h1>\n</body>\n</html>";
const newPage =
  '<!DOCTYPE html>\n<html>\n<head><title>Northwind launch</title></head>\n<body>\n<h1 class="hero">Northwind ships faster</h1>\n<p id="ran">script did not run</p>\n<form id="signup"></form>\n</body>\n</html>';

export const gitChangeSet = {
  branch: "feature/launch-page",
  commitHash: "9c1e4b7",
  baseBranch: "main",
  totalAdditions: 58,
  totalDeletions: 14,
  files: [
    { path: "site/index.html", status: "M", additions: 6, deletions: 3, oldContent: oldPage, newContent: newPage },
    { path: "site/styles/site.css", status: "A", additions: 12, deletions: 0, newContent: ".hero {\n  color: #2F6FED;\n}\n\nbody {\n  margin: 24px;\n}\n" },
    { path: "site/legacy/banner.js", status: "D", additions: 0, deletions: 11 },
    { path: "site/app.js", status: "R", additions: 40, deletions: 0, oldContent: "init();", newContent: "import { probe } from './probe.js';\n\nprobe();\n" },
  ],
};

/** The deliverables' tasks, their logs, change set, review comments and tracks. */
export function seedDeliverables({ db, organizationId, projects, now }: SeedContext): void {
  const base = { organizationId, taskType: "feature", createdBy: "human", projectId: projects.storefront, targetDeviceId: "any", tags: ["launch"] };
  const task = (title: string, status: string, assignedTo: string, extra: Record<string, unknown> = {}) =>
    db.insert("tasks", {
      ...base,
      title,
      description: `${title}.`,
      status,
      priority: "medium",
      assignedTo,
      createdAt: now - 20 * hour,
      updatedAt: now - 3 * hour,
      ...extra,
    });
  const log = (taskId: string, agentId: string, type: string, content: string, at: number, metadata?: Record<string, unknown>) =>
    db.insert("agentLogs", { organizationId, taskId, agentId, type, content, metadata, timestamp: at });

  const landing = task(LANDING_TITLE, "done", "kavi");
  log(landing, "kavi", "status", "Picked up the landing page", now - 9 * hour);
  log(landing, "kavi", "completion", landingFirstDraft, now - 8 * hour);
  log(landing, "kavi", "completion", landingReadme, now - 7 * hour, { type: "file", path: LANDING_README_PATH, filename: "README.md" });
  log(landing, "kavi", "completion", landingChecklist, now - 6 * hour - minute, { type: "file" });
  log(landing, "kavi", "completion", landingDeliverable, now - 6 * hour);
  log(landing, "kavi", "git_changes", "4 files changed", now - 6 * hour, gitChangeSet);
  const comments: Array<[string, number, string, string, boolean]> = [
    ["site/index.html", 5, "Adam Admin", "The hero needs the product name in it.", false],
    ["site/index.html", 7, "Mia Member", "Wire the form to the sign-up endpoint.", true],
    ["site/styles/site.css", 2, "Adam Admin", "Use the brand token here, not a literal.", false],
  ];
  comments.forEach(([filePath, lineNumber, author, content, resolved], i) => {
    db.insert("reviewComments", { organizationId, taskId: landing, filePath, lineNumber, author, content, resolved, createdAt: now - 5 * hour + i * minute });
  });

  const logo = task("Design the product logo", "review", "rhea");
  log(logo, "rhea", "completion", logoDeliverable, now - 5 * hour);

  const teaser = task("Cut the product teaser video", "done", "sol");
  log(teaser, "sol", "completion", teaserDeliverable, now - 4 * hour);

  const email = task("Write the Q3 launch email", "review", "rhea", { taskType: "content" });
  log(email, "rhea", "completion", emailDeliverable, now - 4 * hour);

  const collab = task("Split the checkout into services", "in_progress", "vudezu", { executionMode: "collaborative", parallelStatus: "executing" });
  const delivered = (path: string, content?: string) => ({ type: "file", path, content });
  db.insert("taskTracks", {
    organizationId,
    taskId: collab,
    preset: "build_and_verify",
    tracks: [
      {
        id: "api",
        name: "Checkout API",
        status: "completed",
        assignedTo: "kavi",
        dependencies: [],
        execution: {
          deliverables: [
            delivered("services/checkout/server.ts", "export const port = 8080;\n"),
            { type: "note", content: "API done" },
            delivered("services/shared/types.ts", "export type Cart = { id: string };\n"),
          ],
        },
      },
      {
        id: "ui",
        name: "",
        status: "completed",
        assignedTo: "sol",
        dependencies: [],
        execution: { deliverables: [delivered("services/shared/types.ts"), delivered("services/ui/run.sh", "#!/bin/sh\nnpm start\n")] },
      },
      { id: "verify", name: "Verify", status: "waiting", assignedTo: "rhea", dependencies: ["api", "ui"] },
    ],
  });
}
