import { action } from "../reference";

export const sendInviteEmail = {
  sendInviteEmail: action<{ to: string; inviteeName: string; organizationName: string; invitedByName: string }, { messageId: string }>(
    "actions/sendInviteEmail:sendInviteEmail",
  ),
};
