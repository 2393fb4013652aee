import type { Task } from "../../../frame/backend";
import { relativeAge, safeHref } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { ciRow, prText, reviewRow, type FactTone } from "./model";

function Fact({ tone, text }: { tone: FactTone; text: string }) {
  return (
    <span className="editor-fact">
      <span aria-hidden="true" className="editor-fact-dot" data-tone={tone} />
      {text}
    </span>
  );
}

/** A link from data: only http and https addresses are links. */
function DataLink({ url, children }: { url: string | undefined; children: string }) {
  const href = safeHref(url);
  return href !== undefined && /^https?:/.test(href) ? (
    <OutsideLink href={href} className="">
      {children}
    </OutsideLink>
  ) : (
    <span>{children}</span>
  );
}

/** The read-only facts: ages, creator, source, git, pull request, CI and review. */
export function TaskFacts({ task }: { task: Task }) {
  const ci = ciRow(task);
  const review = reviewRow(task);
  const git = task.branchName || task.commitHash || task.prUrl;
  return (
    <div>
      <dl className="editor-facts">
        {task.createdAt !== undefined && (
          <>
            <dt>Created</dt>
            <dd>{relativeAge(task.createdAt, { addSuffix: true })}</dd>
          </>
        )}
        {task.updatedAt !== undefined && (
          <>
            <dt>Updated</dt>
            <dd>{relativeAge(task.updatedAt, { addSuffix: true })}</dd>
          </>
        )}
        {task.createdBy && (
          <>
            <dt>Created by</dt>
            <dd>@{task.createdBy}</dd>
          </>
        )}
        {task.externalUrl && (
          <>
            <dt>Source</dt>
            <dd>
              <DataLink url={task.externalUrl}>{task.externalSource ?? "External"}</DataLink>
            </dd>
          </>
        )}
      </dl>
      {git && (
        <>
          <div className="editor-label editor-git">Git</div>
          <dl className="editor-facts" data-testid="task-git">
            {task.branchName && (
              <>
                <dt>Branch</dt>
                <dd>
                  <code>{task.branchName}</code>
                </dd>
              </>
            )}
            {task.commitHash && (
              <>
                <dt>Commit</dt>
                <dd>
                  <code>{task.commitHash}</code>
                </dd>
              </>
            )}
            {task.prUrl && (
              <>
                <dt>Pull Request</dt>
                <dd>
                  <DataLink url={task.prUrl}>{prText(task.prNumber)}</DataLink>
                </dd>
              </>
            )}
            {ci && (
              <>
                <dt>CI</dt>
                <dd>
                  <Fact tone={ci.tone} text={ci.text} />
                </dd>
              </>
            )}
            {review && (
              <>
                <dt>Review</dt>
                <dd>
                  <Fact tone={review.tone} text={review.text} />
                </dd>
              </>
            )}
          </dl>
        </>
      )}
    </div>
  );
}
