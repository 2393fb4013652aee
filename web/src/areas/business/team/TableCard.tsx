// A table in a card with its loading and empty states, for the member,
// customer, user and audit tables of the team, administration and platform pages.
import { Loading, Table, type TableProps } from "../../../frame/design";
import "./team.css";

type TableCardProps<T> = Omit<TableProps<T>, "rows" | "empty"> & {
  /** undefined while loading. */
  rows: readonly T[] | undefined;
  /** Shown while loading; without it the table stands there with its header only. */
  loading?: string;
  empty: string;
};

export function TableCard<T>({ rows, loading, empty, ...table }: TableCardProps<T>) {
  return (
    <div className="tm-card tm-table-card">
      {rows === undefined && loading !== undefined ? (
        <Loading label={loading} className="tm-note" />
      ) : (
        <Table className="tm-table" emptyClassName="tm-table-empty" {...table} rows={rows ?? []} empty={rows === undefined ? undefined : empty} />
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
