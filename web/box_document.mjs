// Documents for the boxes, made from a text with LF line breaks in a fraction of the time the
// editor's own Text.of takes for millions of lines.
//
// Text.of wants the text split into lines first: for a result of two million lines those line
// strings and their arrays take most of a press, much of it in collecting the garbage. Here the
// document is made of the same leaves of 32 lines, in the same tree, as Text.of makes, but each
// leaf keeps its part of the text whole and splits it into lines only when the editor first asks
// for them, which for most leaves is never: the box draws only the lines in sight.
//
// The editor offers no public way to do this, so it rests on how its documents are made inside:
// a leaf is an instance of the class of a short document, holding its lines in a property "text"
// and counting them in "lines"; a longer document is a node whose class's static "from" makes a
// balanced tree of such leaves. The tests of this module compare what it makes with Text.of's
// for texts around the leaves' bounds, so an editor upgrade that changes any of that fails them.
import { Text } from "@codemirror/state";

// The most lines of a leaf.
const kLeafLines = 32;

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

// The document of text, whose lines are separated by LF. leaf_ends, when given, are the offsets
// just past every kLeafLines-th LF of text, as the engine finds them while it writes the text;
// without them text is searched for them.
export function BoxDocument(text, leaf_ends = LeafEnds(text)) {
  if (leaf_ends.length === 0) {
    return Text.of(text.split("\n"));
  }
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
