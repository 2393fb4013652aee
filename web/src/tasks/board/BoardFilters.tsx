import type { Agent } from "../../frame/backend/api";
import { palette, useThemeTokens } from "../../frame/design";
import { isFiltering, noFilter, type BoardFilter } from "./model";

export interface BoardFiltersProps {
  filter: BoardFilter;
  agents: readonly Agent[];
  onChange: (filter: BoardFilter) => void;
}

/** Search, priority and agent filters, and "Clear" while any is set. */
export function BoardFilters({ filter, agents, onChange }: BoardFiltersProps) {
  const t = useThemeTokens();
  const control = { fontSize: 13, padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bgSoft, color: t.fg, fontFamily: palette.sans };
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap", marginBottom: 14 }}>
      <label style={{ position: "relative", display: "inline-flex", alignItems: "center" }}>
        <span aria-hidden="true" style={{ position: "absolute", left: 9, fontSize: 12, color: t.fgMuted }}>
          ⌕
        </span>
        <input
          type="search"
          aria-label="Search tasks"
          placeholder="Search tasks..."
          value={filter.search}
          onChange={(e) => onChange({ ...filter, search: e.target.value })}
          style={{ ...control, paddingLeft: 26, width: 220 }}
        />
      </label>
      <select aria-label="Priority filter" value={filter.priority} onChange={(e) => onChange({ ...filter, priority: e.target.value })} style={control}>
        <option value="all">All Priorities</option>
        <option value="urgent">Urgent</option>
        <option value="high">High</option>
        <option value="medium">Medium</option>
        <option value="low">Low</option>
      </select>
      <select aria-label="Agent filter" value={filter.agent} onChange={(e) => onChange({ ...filter, agent: e.target.value })} style={control}>
        <option value="all">All Agents</option>
        {agents.map((a) => (
          <option key={a._id} value={a.agentId}>
            @{a.agentId}
          </option>
        ))}
      </select>
      {isFiltering(filter) && (
        <button type="button" onClick={() => onChange(noFilter)} style={{ ...control, cursor: "pointer", background: "transparent" }}>
          Clear
        </button>
      )}
    </div>
  );
}
