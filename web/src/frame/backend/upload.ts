// The upload flow: the back end hands out a one-time URL, the file is posted
// there with its own content type, and the reply names the stored file.
export async function uploadToStorage(uploadUrl: string, file: Blob, fetchImpl: typeof fetch = fetch): Promise<string> {
  const reply = await fetchImpl(uploadUrl, {
    method: "POST",
    headers: file.type ? { "Content-Type": file.type } : {},
    body: file,
  });
  if (!reply.ok) throw new Error(`Upload failed (${reply.status})`);
  const body = (await reply.json()) as { storageId?: unknown };
  if (typeof body.storageId !== "string") throw new Error("Upload failed: no storage id in the reply");
  return body.storageId;
}
