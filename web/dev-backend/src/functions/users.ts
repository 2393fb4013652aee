import { currentUser, defineModule, query } from "./registry";

export const users = defineModule("users", {
  me: query((ctx) => {
    const user = currentUser(ctx);
    if (!user) return null;
    const org = typeof user.organizationId === "string" ? ctx.db.get("organizations", user.organizationId) : null;
    return {
      _id: user._id,
      _creationTime: user._creationTime,
      name: user.name,
      email: user.email,
      role: user.role,
      isSuperAdmin: user.isSuperAdmin ?? false,
      organizationId: user.organizationId,
      organizationName: org?.name,
      organization: org ? { _id: org._id, name: org.name } : null,
      preferences: user.preferences ?? {},
    };
  }),
});
