import { performance } from "node:perf_hooks";
import type { Project } from "../src/frame/backend";
import type { ScannedRepo } from "../src/frame/desktop";
import { importCandidates, matchProjectsToFolders, suggestImportFolders } from "../src/areas/work/projects/discovery";
import { describeFigure } from "./figures";

// `npx tsx bench/work-discovery.ts`: folder discovery's matching of one
// scan (200 repositories, the dialog's limit) against 100 and against 1,000
// projects, with the import candidates and their suggestion. Prints each
// size's timings and how the time grows with the project count: linear
// growth reads 10× for 10× the projects. DRUVO_BENCH_RUNS (default 20).

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 20);
const REPOS = 200;
const ME = "desktop-bench";

function scan(): ScannedRepo[] {
  return Array.from({ length: REPOS }, (_, i) => {
    const name = `repo_${i}`;
    const depth = ["dev", "src/team", "Documents/GitHub/work", "code/vendor/deps/x"][i % 4];
    return {
      path: `/Users/me/${depth}/${name}`,
      name,
      remoteUrl: i % 3 === 0 ? null : `git@github.com:acme/${name}.git`,
      branch: "main",
      provider: i % 3 === 0 ? null : "github",
    } as ScannedRepo;
  });
}

// A third of the projects have a folder among the scanned ones (by path,
// remote or name); the rest match nothing, the costliest case.
function projects(n: number): Project[] {
  return Array.from({ length: n }, (_, i) => {
    const own = i < REPOS / 2;
    const k = i % REPOS;
    const base: Project = { _id: `p${i}`, name: `Project ${i}`, slug: own ? `repo-${k}` : `unrelated-${i}`, isActive: true };
    if (i % 3 === 0) return { ...base, repoUrl: own ? `https://github.com/acme/repo_${k}` : `https://github.com/other/x${i}.git`, devicePaths: [] };
    if (i % 3 === 1) return { ...base, devicePaths: [{ clientId: "other-mac", localPath: own ? `/Users/me/dev/repo_${k}` : `/Users/x/dev/none-${i}` }] };
    return { ...base, localPath: `/Users/old/p${i}`, sourceDeviceId: ME, devicePaths: [] };
  });
}

function time(list: Project[], repos: ScannedRepo[]): { samples: number[]; matched: number; suggested: number } {
  const samples: number[] = [];
  let matched = 0;
  let suggested = 0;
  for (let run = 0; run < RUNS + 3; run++) {
    const t0 = performance.now();
    const { matches, matchedPaths } = matchProjectsToFolders(list, repos, ME);
    const candidates = importCandidates(list, repos, matchedPaths);
    const suggestion = suggestImportFolders(candidates);
    const took = performance.now() - t0;
    if (run >= 3) samples.push(took); // the first runs warm the engine up
    matched = matches.length;
    suggested = suggestion.length;
  }
  return { samples, matched, suggested };
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;

const repos = scan();
const small = time(projects(100), repos);
const large = time(projects(1000), repos);
console.log(describeFigure({ name: `match ${REPOS} repos × 100 projects (${small.matched} matched, ${small.suggested} suggested)`, samples: small.samples }));
console.log(describeFigure({ name: `match ${REPOS} repos × 1000 projects (${large.matched} matched, ${large.suggested} suggested)`, samples: large.samples }));
const ratio = median(large.samples) / median(small.samples);
console.log(`growth for 10× the projects: ${ratio.toFixed(1)}× (linear: 10×) — ${ratio <= 12 ? "no worse than linear" : "WORSE THAN LINEAR"}`);
