import { boolean, list, object, text } from "./args";
import { mutation, type Fn } from "./registry";
import { orgRow, writeOrgRow } from "./settingsAi";

// The skill library adds an installed MCP server skill to the organisation's
// launch list of the AI configuration (the one the agents tab edits), and
// removes it again on uninstall. An entry of the same id is replaced.

type Server = { id: string; name: string; command: string; args: string[]; enabled: boolean };

const server = object({ id: text, name: text, command: text, args: list(text), enabled: boolean });

export const settingsMcpSkillFunctions: Record<string, Fn> = {
  addMCPServer: mutation({
    args: { server },
    handler(ctx, args) {
      const stored = (orgRow(ctx, "aiConfigs")?.mcpServers as Server[] | null | undefined) ?? [];
      const { id, name, command, args: serverArgs, enabled } = args.server;
      if (id.trim() === "" || command.trim() === "") throw new Error("An MCP server needs an id and a command");
      writeOrgRow(ctx, "aiConfigs", { mcpServers: [...stored.filter((s) => s.id !== id), { id, name, command, args: serverArgs, enabled }] });
      return null;
    },
  }),
  removeMCPServer: mutation({
    args: { serverId: text },
    handler(ctx, args) {
      const stored = (orgRow(ctx, "aiConfigs")?.mcpServers as Server[] | null | undefined) ?? [];
      writeOrgRow(ctx, "aiConfigs", { mcpServers: stored.filter((s) => s.id !== args.serverId) });
      return null;
    },
  }),
};
