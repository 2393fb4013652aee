import { isRouteWord, stripHashPrefix } from "./routeWords";

declare global {
  interface Window {
    __druvoUrlPrettifierInstalled?: boolean;
  }
}

// Keeps the address bar showing a route as a path ("/settings/agents") while
// the routing also reads it from the hash. Runs once per page, before the
// application shell registers its own listeners, so these run first.
export function installUrlPrettifier(): void {
  if (window.__druvoUrlPrettifierInstalled) return;
  window.__druvoUrlPrettifierInstalled = true;

  const hash = window.location.hash;
  const path = window.location.pathname.replace(/^\/+/, "");

  if (hash !== "" && isRouteWord(hash)) {
    const pathForm = "/" + stripHashPrefix(hash);
    const search = window.location.search;
    queueMicrotask(() => {
      window.history.replaceState(window.history.state, "", pathForm + search + hash);
      window.history.replaceState(window.history.state, "", pathForm + search);
    });
  } else if (path !== "" && isRouteWord("#" + path)) {
    queueMicrotask(() => {
      window.location.hash = "#" + path;
      queueMicrotask(() => {
        window.history.replaceState(window.history.state, "", "/" + path + window.location.search);
      });
    });
  }

  window.addEventListener("hashchange", () => {
    const h = window.location.hash;
    if (h !== "" && isRouteWord(h)) {
      window.history.replaceState(window.history.state, "", "/" + stripHashPrefix(h) + window.location.search);
    }
  });

  const wrap = (original: History["pushState"]): History["pushState"] =>
    function (this: History, data, unused, url) {
      return original.call(this, data, unused, prettyHistoryUrl(url));
    };
  window.history.pushState = wrap(window.history.pushState);
  window.history.replaceState = wrap(window.history.replaceState);

  window.addEventListener("popstate", () => {
    if (window.location.hash !== "") return;
    const p = window.location.pathname.replace(/^\/+/, "");
    if (p !== "" && isRouteWord(p)) {
      window.location.hash = "#" + p;
      queueMicrotask(() => {
        window.history.replaceState(window.history.state, "", "/" + p + window.location.search);
      });
    }
  });
}

/** A history URL made only of a hash naming a route ("#x") becomes "/x". */
export function prettyHistoryUrl(url: string | URL | null | undefined): string | URL | null | undefined {
  if (typeof url === "string" && url.startsWith("#") && isRouteWord(url)) {
    return "/" + stripHashPrefix(url);
  }
  return url;
}
