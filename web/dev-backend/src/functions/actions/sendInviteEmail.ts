import { sendMail } from "../../standins/mailbox";
import { text } from "../args";
import { action, currentUser, defineModule, requireOrg } from "../registry";

// The invitation e-mail, sent through the stand-in mail server into the
// outbox. Only an address invited into the caller's own organisation is
// written to, and the organisation and inviter named in the mail are the
// stored ones, so the action cannot be used to mail anyone anything.

export const INVITE_SENDER = "invites@druvo.test";

export const sendInviteEmail = defineModule("actions/sendInviteEmail", {
  sendInviteEmail: action({
    args: { to: text, inviteeName: text, organizationName: text, invitedByName: text },
    role: "admin",
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const to = args.to.trim().toLowerCase();
      const invited = ctx.db.find("users", (u) => u.organizationId === organizationId && u.status === "invited" && String(u.email ?? "").toLowerCase() === to);
      if (!invited) throw new Error("No pending invitation for this address");
      const org = ctx.db.get("organizations", organizationId);
      const inviter = currentUser(ctx);
      const organizationName = typeof org?.name === "string" && org.name !== "" ? org.name : args.organizationName;
      const invitedByName = String(inviter?.name || inviter?.email || args.invitedByName);
      const inviteeName = args.inviteeName.trim() || String(invited.name ?? "");
      const messageId = sendMail(ctx.db, organizationId, {
        from: INVITE_SENDER,
        fromName: "Druvo",
        to,
        subject: `${invitedByName} invited you to join ${organizationName} on Druvo`,
        body: `Hi ${inviteeName},\n\n${invitedByName} has invited you to join ${organizationName} on Druvo. Sign in with this address to accept the invitation.\n`,
      });
      return { messageId };
    },
  }),
});
