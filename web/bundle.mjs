// Bundles the page's script with CodeMirror from web/node_modules into one classic script, so
// that the page also works from file://, where browsers load no script modules.
// Usage: node web/bundle.mjs OUTPUT_FILE
import path from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const here = path.dirname(fileURLToPath(import.meta.url));
const style_sheets = path.join(here, "style_sheets.js");

// Every import of the style module package but style_sheets.js's own gets style_sheets.js.
const kStyleSheetsPlugin = {
  name: "quernel-style-sheets",
  setup(build) {
    build.onResolve({ filter: /^style-mod$/ }, (args) =>
      args.importer === style_sheets ? undefined : { path: style_sheets },
    );
  },
};

await esbuild.build({
  entryPoints: [path.join(here, "page.js")],
  outfile: process.argv[2],
  bundle: true,
  format: "iife",
  minify: true,
  target: ["es2020"],
  legalComments: "eof",
  logLevel: "warning",
  plugins: [kStyleSheetsPlugin],
});
