import { publishingPlatforms, type LoginFields } from "./aiBrowseModel";
import { Select, TextField } from "../../../frame/design";

// The cells of one vault line: label, domain, user name, the masked password
// and seed fields, and the platform. The secret fields are filled only by
// typing; nothing puts a stored value in them.

type TextField = Exclude<keyof LoginFields, "platform">;

const textColumns: ReadonlyArray<{ key: TextField; name: string; masked?: boolean; autoComplete?: string }> = [
  { key: "label", name: "label" },
  { key: "domain", name: "domain" },
  { key: "username", name: "email or username", autoComplete: "off" },
  { key: "password", name: "password", masked: true, autoComplete: "new-password" },
  { key: "totpSeed", name: "2FA seed", masked: true, autoComplete: "new-password" },
];

export function LoginFieldsCells({
  fields,
  onChange,
  names,
  placeholders,
}: {
  fields: LoginFields;
  onChange(next: LoginFields): void;
  /** What the fields are named for assistive technology, before each column's name. */
  names: string;
  placeholders: Record<TextField, string>;
}) {
  return (
    <>
      {textColumns.map((column) => (
        <td key={column.key}>
          <TextField
            hideLabel
            label={`${names} ${column.name}`}
            type={column.masked ? "password" : "text"}
            placeholder={placeholders[column.key]}
            autoComplete={column.autoComplete}
            value={fields[column.key]}
            onChange={(e) => onChange({ ...fields, [column.key]: e.target.value })}
          />
        </td>
      ))}
      <td>
        <Select hideLabel label={`${names} platform`} value={fields.platform} onChange={(e) => onChange({ ...fields, platform: e.target.value })}>
          {publishingPlatforms.map((p) => (
            <option key={p.value} value={p.value}>
              {p.label}
            </option>
          ))}
        </Select>
      </td>
    </>
  );
}
