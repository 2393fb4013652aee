import { text } from "../args";
import { action, defineModule, orgRows, requireOrg } from "../registry";

// A stand-in for sending a text to Google Docs: no Google account is
// reached. The organisation's "gdrive" integration must be connected; the
// document is kept in "standInGoogleDocs" and answered with a loopback
// address of this back end. Tests script other answers with answer-next or
// fail-next.

export const googleDocs = defineModule("actions/googleDocs", {
  sendToGoogleDocs: action({
    args: { organizationId: text, title: text, markdownContent: text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      if (args.organizationId !== organizationId) throw new Error("Not authorized for this organization");
      const gdrive = orgRows(ctx, "integrations").find((d) => d.name === "gdrive");
      if (gdrive?.status !== "connected") return { success: false, error: "Google Drive is not connected" };
      const docId = ctx.db.insert("standInGoogleDocs", { organizationId, title: args.title, markdownContent: args.markdownContent });
      return { success: true, url: `${ctx.baseUrl}/__standin/docs/${docId}` };
    },
  }),
});
