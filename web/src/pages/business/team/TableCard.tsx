// A table in a card with its loading and empty states, for the member,
// customer, user and audit tables of the team, administration and platform pages.
import type { ReactNode } from "react";
import { card, muted } from "../usage/ui";
import "./team.css";
import { table, th } from "./tableStyles";

interface TableCardProps<T> {
  /** undefined while loading. */
  rows: readonly T[] | undefined;
  /** Shown while loading; without it an empty table stands there. */
  loading?: string;
  empty: string;
  label: string;
  headers: readonly string[];
  children(rows: readonly T[]): ReactNode;
}

export function TableCard<T>({ rows, loading, empty, label, headers, children }: TableCardProps<T>) {
  const note = rows === undefined ? loading : rows.length === 0 ? empty : undefined;
  return (
    <div style={{ ...card, padding: 0, overflowX: "auto" }}>
      {note !== undefined ? (
        <div style={{ ...muted, padding: 16 }}>{note}</div>
      ) : (
        <table style={table} aria-label={label}>
          <thead>
            <tr>{headers.map((h) => <th key={h} style={th}>{h}</th>)}</tr>
          </thead>
          <tbody>{children(rows ?? [])}</tbody>
        </table>
      )}
    </div>
  );
}

/** Who made an audit entry: the name, and the e-mail below it, in a cell of the kit's table. */
export function PersonCell({ name, email }: { name?: string; email?: string }) {
  return (
    <>
      <div>{name}</div>
      <div className="tm-muted">{email}</div>
    </>
  );
}
