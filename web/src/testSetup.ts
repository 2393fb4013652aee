// Unmounts what each test rendered, so tests never see each other's DOM.
// `findBy…` and `waitFor` wait up to 5 s instead of 1 s: on a loaded
// machine a render with a few pushed answers can take longer than a second,
// and a longer wait only changes how long a real failure takes to show.
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";

configure({ asyncUtilTimeout: 5000 });

afterEach(() => cleanup());
