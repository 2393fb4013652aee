import { lazy, useState, type ComponentType, type LazyExoticComponent } from "react";

// Pages loaded on first use. A module that failed to load is asked for again
// once its error boundary retries; a loaded module stays loaded and renders
// at once from then on, also when it was loaded ahead of its first render.

const failedLoads = new Set<() => void>();

/** Lets every page whose module failed to load try again on its next render. */
export function resetFailedPageLoads(): void {
  const resets = [...failedLoads];
  failedLoads.clear();
  for (const reset of resets) reset();
}

export type LazyPage<P extends object> = ComponentType<P> & {
  /** Starts loading the module now; a failure is left to the first render. */
  preload(): void;
};

export function lazyPage<P extends object>(load: () => Promise<{ default: ComponentType<P> }>): LazyPage<P> {
  let loaded: ComponentType<P> | null = null;
  let pending: Promise<{ default: ComponentType<P> }> | null = null;
  const fetchModule = () => {
    pending ??= load().then(
      (module) => {
        loaded = module.default;
        return module;
      },
      (err: unknown) => {
        pending = null;
        throw err;
      },
    );
    return pending;
  };
  let current: LazyExoticComponent<ComponentType<P>>;
  const make = () => {
    current = lazy(() =>
      fetchModule().catch((err: unknown) => {
        failedLoads.add(make);
        throw err;
      }),
    );
  };
  make();
  function LazyPage(props: P) {
    // Chosen once per mount: switching from the lazy wrapper to the loaded
    // module on a later render would be a new element type, and React would
    // mount the whole page again, losing its state.
    const [Current] = useState(() => (loaded ?? current) as unknown as ComponentType<P>);
    return <Current {...props} />;
  }
  LazyPage.preload = () => {
    // A preload that fails is tried again when the page mounts, whose boundary shows the error.
    fetchModule().catch(() => undefined);
  };
  return LazyPage;
}
