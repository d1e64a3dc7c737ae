// Writes the page as one self-contained HTML file: every style sheet and script of the built page
// folder is put inside the page, and the security policy allows exactly those inline pieces by
// their hashes instead of files from the page's own folder. The file then works when opened from
// the disk, offline, in any current browser, with the same strict policy as the folder.
// Usage: node web/single_file.js PAGE_DIR OUTPUT_FILE
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const kStyleLink = /<link rel="stylesheet" href="([^"]+)">\n?/g;
const kScript = /<script\b[^>]*\bsrc="([^"]+)"[^>]*><\/script>\n?/g;
const kPolicy = /(<meta http-equiv="Content-Security-Policy"\s+content=")([^"]*)(")/;

function Hash(text) {
  return `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`;
}

// Text put between <script> and </script>, or <style> and </style>, must not close the element
// early; no built file of the page holds such a sequence, and one that did would be a fault.
function CheckInlinable(file, text, element) {
  if (text.toLowerCase().includes(`</${element}`)) {
    throw new Error(`${file} holds "</${element}" and cannot be put inside the page`);
  }
}

// Replaces 'self' in one directive of the policy by the given sources.
function AllowInline(policy, directive, sources) {
  const pattern = new RegExp(`(^|;\\s*)${directive}\\s+([^;]*)`);
  const found = policy.match(pattern);
  if (!found) {
    throw new Error(`the page's security policy has no ${directive}`);
  }
  const kept = found[2].split(/\s+/).filter((source) => source && source !== "'self'");
  return policy.replace(pattern, (_, start) => `${start}${directive} ${[...sources, ...kept].join(" ")}`);
}

function SingleFilePage(page_dir) {
  const read = (name) => fs.readFileSync(path.join(page_dir, name), "utf8");
  let html = read("index.html");

  const styles = [];
  html = html.replace(kStyleLink, (_, name) => {
    const text = read(name);
    CheckInlinable(name, text, "style");
    styles.push(text);
    return "";
  });
  const scripts = [];
  html = html.replace(kScript, (_, name) => {
    const text = read(name);
    CheckInlinable(name, text, "script");
    scripts.push(text);
    return "";
  });

  if (!kPolicy.test(html)) {
    throw new Error("the page has no security policy");
  }
  html = html.replace(kPolicy, (_, before, policy, after) => {
    policy = AllowInline(policy, "script-src", scripts.map(Hash));
    policy = AllowInline(policy, "style-src", styles.map(Hash));
    return before + policy + after;
  });

  // Styles go where the links were, in the head. The page's scripts were deferred, run once the
  // document was parsed; inline scripts cannot be deferred, so they go at the end of the body, in
  // their order, where everything they look up already exists.
  // (A function gives the replacement, so that no "$" in a script is read as a pattern.)
  const styles_html = styles.map((text) => `<style>${text}</style>\n`).join("");
  const scripts_html = scripts.map((text) => `<script>${text}</script>\n`).join("");
  html = html.replace("</head>", () => `${styles_html}</head>`);
  html = html.replace("</body>", () => `${scripts_html}</body>`);
  return html;
}

function Main(argv) {
  if (argv.length !== 2) {
    throw new Error("usage: node web/single_file.js PAGE_DIR OUTPUT_FILE");
  }
  const [page_dir, output_file] = argv;
  fs.writeFileSync(output_file, SingleFilePage(page_dir));
}

if (require.main === module) {
  Main(process.argv.slice(2));
}

module.exports = { SingleFilePage };
