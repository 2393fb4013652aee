// Type declarations for the two export libraries that ship none.

declare module "html-to-pdfmake" {
  interface Options {
    window?: Window;
    defaultStyles?: Record<string, Record<string, unknown>>;
    removeExtraBlanks?: boolean;
    tableAutoSize?: boolean;
    imagesByReference?: boolean;
  }
  export default function htmlToPdfmake(html: string, options?: Options): unknown;
}

declare module "pdfmake/build/standard-fonts/Helvetica" {
  import type { TFontContainer } from "pdfmake/interfaces";
  const container: TFontContainer;
  export default container;
}
