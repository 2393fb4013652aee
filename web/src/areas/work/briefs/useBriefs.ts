// The briefs page's data: the user, the organisation's briefs, and the calls
// behind Share, Delete and Create with their toasts.
import { useCallback } from "react";
import { toast } from "sonner";
import { api, type Frame, type Id, skip, useMutation, useQuery, runCall } from "../../../frame/backend";
import { publicAppUrl } from "../../../frame/desktop";
import { writeClipboard } from "./clipboard";
import { createArgs, organizationIdOf, publicBriefPath, shareMessage, type NewBriefInput, type ShareResult } from "./model";

/** Runs a call; a failure shows `title` with the service's words, when it has some, under it. */
async function titledCall<T>(title: string, call: () => Promise<T>) {
  const result = await runCall(call, { fallback: "", quiet: true });
  if (!result.ok) toast.error(title, result.message ? { description: result.message } : undefined);
  return result;
}

export function useBriefs() {
  const user = useQuery(api.users.me, {});
  const organizationId = organizationIdOf(user);
  const listed = useQuery(api.frames.list, organizationId ? { organizationId } : skip);
  // Without an organisation there is nothing to list; while the user loads, the list loads.
  const frames: Frame[] | undefined = organizationId ? listed : user === undefined ? undefined : [];
  const publish = useMutation(api.frames.publish);
  const remove = useMutation(api.frames.remove);
  const create = useMutation(api.frames.create);

  const share = useCallback(
    async (frame: Frame) => {
      let token = frame.published && frame.shareToken ? frame.shareToken : undefined;
      const justPublished = token === undefined;
      if (token === undefined) {
        const published = await titledCall("Failed to publish brief", () => publish({ id: frame._id }));
        if (!published.ok) return;
        token = published.value;
      }
      const url = publicAppUrl(publicBriefPath(token));
      const result: ShareResult = url === null ? { kind: "noAddress" } : (await writeClipboard(url)) ? { kind: "copied", url } : { kind: "notCopied", url };
      const message = shareMessage(result, justPublished);
      if (message.tone === "success") toast.success(message.text);
      else toast.info(message.text, { duration: 20_000 });
    },
    [publish],
  );

  const removeBrief = useCallback(
    async (id: Id) => {
      if ((await titledCall("Failed to delete brief", () => remove({ id }))).ok) toast.success("Brief deleted");
    },
    [remove],
  );

  /** Creates the brief; true when it was created. */
  const createBrief = useCallback(
    async (input: NewBriefInput): Promise<boolean> => {
      const args = createArgs(input, user);
      if (!args) return false;
      return (await titledCall("Failed to create brief", () => create(args))).ok;
    },
    [create, user],
  );

  return { frames, share, removeBrief, createBrief };
}
