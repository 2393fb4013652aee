import { publishingPlatforms, type LoginFields } from "./aiBrowseModel";

// The cells of one vault line: label, domain, user name, the masked password
// and seed fields, and the platform. The secret fields are filled only by
// typing; nothing puts a stored value in them.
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
  placeholders: Omit<Record<keyof LoginFields, string>, "platform">;
}) {
  const set = (key: keyof LoginFields) => (event: { target: { value: string } }) => onChange({ ...fields, [key]: event.target.value });
  return (
    <>
      <td>
        <input className="settings-input" aria-label={`${names} label`} placeholder={placeholders.label} value={fields.label} onChange={set("label")} />
      </td>
      <td>
        <input className="settings-input" aria-label={`${names} domain`} placeholder={placeholders.domain} value={fields.domain} onChange={set("domain")} />
      </td>
      <td>
        <input
          className="settings-input"
          aria-label={`${names} email or username`}
          placeholder={placeholders.username}
          autoComplete="off"
          value={fields.username}
          onChange={set("username")}
        />
      </td>
      <td>
        <input
          className="settings-input"
          type="password"
          aria-label={`${names} password`}
          placeholder={placeholders.password}
          autoComplete="new-password"
          value={fields.password}
          onChange={set("password")}
        />
      </td>
      <td>
        <input
          className="settings-input"
          type="password"
          aria-label={`${names} 2FA seed`}
          placeholder={placeholders.totpSeed}
          autoComplete="new-password"
          value={fields.totpSeed}
          onChange={set("totpSeed")}
        />
      </td>
      <td>
        <select className="settings-input" aria-label={`${names} platform`} value={fields.platform} onChange={set("platform")}>
          {publishingPlatforms.map((p) => (
            <option key={p.value} value={p.value}>
              {p.label}
            </option>
          ))}
        </select>
      </td>
    </>
  );
}
