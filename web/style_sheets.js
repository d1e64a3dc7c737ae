// CodeMirror's styles without inline style elements. Its style modules put their rules in a
// <style> element when mounted in a document, which the page's security policy (style-src
// 'self') refuses; in a shadow root they go into a constructed style sheet through the CSS
// object model, which the policy allows. This module stands in for the style module package in
// the bundle and mounts into the document the same way, through a stand-in root that forwards
// the adopted style sheets to the document.
import { StyleModule as BaseStyleModule } from "style-mod";

const adopting_roots = new WeakMap();

// A root with no head and the document's adopted style sheets, which the style modules take for
// a shadow root of that document.
function AdoptingRoot(document) {
  let root = adopting_roots.get(document);
  if (!root) {
    root = {
      ownerDocument: document,
      get adoptedStyleSheets() {
        return document.adoptedStyleSheets;
      },
      set adoptedStyleSheets(sheets) {
        document.adoptedStyleSheets = sheets;
      },
    };
    adopting_roots.set(document, root);
  }
  return root;
}

export class StyleModule extends BaseStyleModule {
  static mount(root, modules, options) {
    const adopts = root.nodeType === 9 && root.adoptedStyleSheets !== undefined;
    BaseStyleModule.mount(adopts ? AdoptingRoot(root) : root, modules, options);
  }
}
