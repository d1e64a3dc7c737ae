// Documents for the boxes, made from a text with LF line breaks in a fraction of the time the
// editor's own Text.of takes for millions of lines. This is the one module that knows how the
// editor keeps its documents inside; the rest of the page speaks of texts and line ends only.
//
// Text.of wants the text split into lines first: for a result of two million lines those line
// strings and their arrays take most of a press, much of it in collecting the garbage. Here the
// document is made of the same leaves of 32 lines, in the same tree, as Text.of makes, but each
// leaf keeps its part of the text whole and splits it into lines only when the editor first asks
// for them, which for most leaves is never: the box draws only the lines in sight.
//
// The editor offers no public way to do this, so it rests on how its documents are made inside:
// a leaf is an instance of the class of a short document, whose constructor stores its lines in
// a property "text" and which counts them in "lines"; a longer document is a node whose class's
// static "from" makes a balanced tree of such leaves. The module checks that shape once, on a
// small document, when it loads: should an editor upgrade change it, the boxes' documents are
// made with Text.of, slower but right. Its tests compare what it makes with Text.of's around the
// leaves' bounds and check the shape itself, so such an upgrade fails them.
import { Text } from "@codemirror/state";

// The most lines of the editor's leaf.
const kLeafLines = 32;

// BoxDocument is quickest given the end of every this-many-th line of its text.
export const kLineEndInterval = kLeafLines;

const TextLeaf = Text.of(["", ""]).constructor;
const TextNode = Text.of(new Array(kLeafLines + 1).fill("")).constructor;

// A leaf whose lines are split from its part of the text when first read.
class LazyLeaf extends TextLeaf {
  constructor(part, lines) {
    // The leaf's constructor stores its lines through the setter below.
    super(null, part.length);
    this.part_ = part;
    this.line_count_ = lines;
  }

  get text() {
    if (this.split_ === null) {
      this.split_ = this.part_.split("\n");
      this.part_ = null;
    }
    return this.split_;
  }

  set text(lines) {
    this.split_ = lines;
  }

  get lines() {
    return this.line_count_;
  }
}

// The offsets just past every kLeafLines-th LF of text, in order.
function LeafEnds(text) {
  const ends = [];
  for (let from = 0; ; ) {
    let end = text.indexOf("\n", from);
    for (let line = 1; line < kLeafLines && end !== -1; ++line) {
      end = text.indexOf("\n", end + 1);
    }
    if (end === -1) {
      return ends;
    }
    from = end + 1;
    ends.push(from);
  }
}

// The document of text made of lazy leaves cut at leaf_ends.
function LazyDocument(text, leaf_ends) {
  const leaves = [];
  let from = 0;
  for (const end of leaf_ends) {
    leaves.push(new LazyLeaf(text.slice(from, end - 1), kLeafLines));
    from = end;
  }
  // The last leaf: the lines after the last full one, always at least one, if only empty.
  const rest = text.slice(from);
  let rest_lines = 1;
  for (let at = rest.indexOf("\n"); at !== -1; at = rest.indexOf("\n", at + 1)) {
    ++rest_lines;
  }
  leaves.push(new LazyLeaf(rest, rest_lines));
  return TextNode.from(leaves, text.length);
}

// Whether the editor's documents are made as LazyDocument takes them to be: a text of three
// leaves made both ways has the same tree, lines, slices and edits, and the tree holds the lazy
// leaves themselves, unsplit until read.
function LazyDocumentsHold() {
  const lines = Array.from({ length: 2 * kLeafLines + 5 }, (_, line) => `${line}:${line % 3}`);
  const text = lines.join("\n");
  const FirstLeaf = (doc) => (doc.children ? FirstLeaf(doc.children[0]) : doc);
  const Shape = (doc) => (doc.children ? doc.children.map(Shape) : doc.lines);
  const Edited = (doc) => doc.replace(3, 120, Text.of(["a", "b"]));
  try {
    const expected = Text.of(lines);
    const made = LazyDocument(text, LeafEnds(text));
    const first_leaf = FirstLeaf(made);
    return (
      made instanceof TextNode &&
      first_leaf instanceof LazyLeaf &&
      first_leaf.part_ !== null &&
      JSON.stringify(Shape(made)) === JSON.stringify(Shape(expected)) &&
      made.length === expected.length &&
      made.line(kLeafLines + 1).text === lines[kLeafLines] &&
      made.sliceString(5, 150) === expected.sliceString(5, 150) &&
      Edited(made).eq(Edited(expected)) &&
      made.eq(expected)
    );
  } catch {
    return false;
  }
}

// True while this module makes its documents of lazy leaves; false once an editor upgrade has
// changed how the editor's documents are made.
export const kLazyDocuments = LazyDocumentsHold();

// The document of text, whose lines are separated by LF. line_ends, when given, are the offsets
// just past every kLineEndInterval-th LF of text, as the engine notes them while it writes the
// text; without them text is searched for them.
export function BoxDocument(text, line_ends) {
  if (!kLazyDocuments) {
    return Text.of(text.split("\n"));
  }
  const leaf_ends = line_ends ?? LeafEnds(text);
  if (leaf_ends.length === 0) {
    return Text.of(text.split("\n"));
  }
  return LazyDocument(text, leaf_ends);
}
