import { Fragment, type ReactNode } from "react";
import { Empty } from "./States";
import "../controls.css";

export interface TableColumn<Row> {
  key: string;
  header: ReactNode;
  cell(row: Row): ReactNode;
  align?: "start" | "end";
  /** A tone for the cell's text: "good", "warn" or "bad". */
  tone?(row: Row): "good" | "warn" | "bad" | undefined;
}

export interface TableProps<Row> {
  columns: readonly TableColumn<Row>[];
  rows: readonly Row[];
  rowKey(row: Row): string;
  /** Shown instead of the table when there are no rows. */
  empty?: ReactNode;
  label?: string;
  className?: string;
  /** A page's own class for the `empty` text. */
  emptyClassName?: string;
  /** A row's own test id and accessible name, for finding one row among many; a row that opens its detail says so and takes the press. */
  rowAttributes?(row: Row): { "data-testid"?: string; "aria-label"?: string; "aria-expanded"?: boolean; onClick?(): void };
  /** A row's detail, in a row of its own below it across every column; nothing when it returns nothing. */
  detail?(row: Row): ReactNode;
}

/** A table of rows under a header of columns; the `empty` text when there are none. */
export function Table<Row>({ columns, rows, rowKey, empty, label, className, emptyClassName, rowAttributes, detail }: TableProps<Row>) {
  if (rows.length === 0 && empty !== undefined) return <Empty className={emptyClassName}>{empty}</Empty>;
  return (
    <table className={className ? `druvo-table ${className}` : "druvo-table"} aria-label={label}>
      <thead>
        <tr>
          {columns.map((c) => (
            <th key={c.key} scope="col" data-align={c.align}>
              {c.header}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => {
          const more = detail?.(row);
          return (
            <Fragment key={rowKey(row)}>
              <tr {...rowAttributes?.(row)}>
                {columns.map((c) => (
                  <td key={c.key} data-align={c.align} data-tone={c.tone?.(row)}>
                    {c.cell(row)}
                  </td>
                ))}
              </tr>
              {more != null && more !== false && (
                <tr className="druvo-table-detail">
                  <td colSpan={columns.length}>{more}</td>
                </tr>
              )}
            </Fragment>
          );
        })}
      </tbody>
    </table>
  );
}
