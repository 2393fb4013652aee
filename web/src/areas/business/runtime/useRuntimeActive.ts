import { api, useQuery } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";

/** Whether the local runtime's sections may show: the organisation's Duvoviride switch exactly on, inside the desktop shell. */
export function useRuntimeActive(): boolean {
  const config = useQuery(api.settings.getSuperagentConfig, {});
  return config?.enabled === true && isDesktop();
}
