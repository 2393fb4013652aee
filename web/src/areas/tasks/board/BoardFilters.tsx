import type { Agent } from "../../../frame/backend";
import { Button, Select, TextField } from "../../../frame/design";
import { isFiltering, noFilter, type BoardFilter } from "../common/model";
import "./board.css";

export interface BoardFiltersProps {
  filter: BoardFilter;
  agents: readonly Agent[];
  onChange: (filter: BoardFilter) => void;
}

const priorityFilters = [
  { value: "all", label: "All Priorities" },
  { value: "urgent", label: "Urgent" },
  { value: "high", label: "High" },
  { value: "medium", label: "Medium" },
  { value: "low", label: "Low" },
];

/** Search, priority and agent filters, and "Clear" while any is set. */
export function BoardFilters({ filter, agents, onChange }: BoardFiltersProps) {
  const agentFilters = [{ value: "all", label: "All Agents" }, ...agents.map((a) => ({ value: a.agentId, label: `@${a.agentId}` }))];
  return (
    <div className="tb-filters">
      <div className="tb-search">
        <span aria-hidden="true" className="tb-search-mark">
          ⌕
        </span>
        <TextField
          label="Search tasks"
          hideLabel
          type="search"
          placeholder="Search tasks..."
          value={filter.search}
          onChange={(e) => onChange({ ...filter, search: e.target.value })}
          className="tb-control tb-search-input"
        />
      </div>
      <Select
        label="Priority filter"
        hideLabel
        value={filter.priority}
        onChange={(e) => onChange({ ...filter, priority: e.target.value })}
        options={priorityFilters}
        className="tb-control"
      />
      <Select
        label="Agent filter"
        hideLabel
        value={filter.agent}
        onChange={(e) => onChange({ ...filter, agent: e.target.value })}
        options={agentFilters}
        className="tb-control"
      />
      {isFiltering(filter) && (
        <Button onClick={() => onChange(noFilter)} className="tb-control tb-clear">
          Clear
        </Button>
      )}
    </div>
  );
}
