import { lazy, type ComponentType, type LazyExoticComponent } from "react";

// Pages loaded on first use. A module that failed to load is asked for again
// once its error boundary retries; a loaded module stays loaded.

const failedLoads = new Set<() => void>();

/** Lets every page whose module failed to load try again on its next render. */
export function resetFailedPageLoads(): void {
  const resets = [...failedLoads];
  failedLoads.clear();
  for (const reset of resets) reset();
}

export function lazyPage<P extends object>(load: () => Promise<{ default: ComponentType<P> }>): ComponentType<P> {
  let current: LazyExoticComponent<ComponentType<P>>;
  const make = () => {
    current = lazy(() =>
      load().catch((err: unknown) => {
        failedLoads.add(make);
        throw err;
      }),
    );
  };
  make();
  function LazyPage(props: P) {
    const Current = current as unknown as ComponentType<P>;
    return <Current {...props} />;
  }
  return LazyPage;
}
