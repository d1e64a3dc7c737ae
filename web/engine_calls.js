// Calls into the engine module (quernel-engine.js) through its C interface: the input is encoded
// straight into the module's memory, the output decoded straight out of it, with no copies in
// between. Used by the page and by the tests in node alike.
"use strict";

const QuernelCalls = (() => {
  const kTarrowFormat = 0;
  const kPlainText = 1;
  const kConverted = 0;
  const kFailed = 1;
  const kOutOfMemory = 2;
  // The most bytes asked of the module at once: its memory ends at 2 GiB, and a larger size
  // would not even pass through its 32-bit size_t whole.
  const kMaxInputCapacity = 2 ** 31 - 1;

  const encoder = new TextEncoder();
  const strict_decoder = new TextDecoder("utf-8", { fatal: true });

  // The number of bytes of a UTF-8 sequence that starts with lead; 0 for a byte that starts none.
  function SequenceLength(lead) {
    if (lead < 0x80) {
      return 1;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
      return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
      return 3;
    }
    return lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  }

  function IsValidSequence(sequence) {
    try {
      strict_decoder.decode(sequence);
      return true;
    } catch {
      return false;
    }
  }

  // The text of UTF-8 bytes read as the engine reads them: a byte that starts no valid sequence
  // is one character of its own, shown as U+FFFD. (A browser's decoder on its own makes one
  // U+FFFD of a cut-off sequence such as E2 82, where the engine counts two characters.) Which
  // sequences are valid is the browser decoder's rule, which is the engine's: no overlong forms,
  // no surrogates, nothing past U+10FFFF.
  function DecodeUtf8(bytes) {
    try {
      return strict_decoder.decode(bytes);
    } catch {
      // Malformed somewhere: the valid runs are decoded whole, the stray bytes one by one.
    }
    const pieces = [];
    let run_start = 0;
    let at = 0;
    while (at < bytes.length) {
      const length = SequenceLength(bytes[at]);
      if (
        length > 0 &&
        at + length <= bytes.length &&
        IsValidSequence(bytes.subarray(at, at + length))
      ) {
        at += length;
        continue;
      }
      pieces.push(strict_decoder.decode(bytes.subarray(run_start, at)), "\uFFFD");
      at += 1;
      run_start = at;
    }
    pieces.push(strict_decoder.decode(bytes.subarray(run_start)));
    return pieces.join("");
  }

  function CString(engine, pointer) {
    const end = engine.HEAPU8.indexOf(0, pointer);
    return DecodeUtf8(engine.HEAPU8.subarray(pointer, end));
  }

  // The output of the last call that converted, as a view into the module's memory. Fetch it
  // anew before each use: a view goes stale when the module's memory grows.
  function OutputBytes(engine) {
    const data = engine._QuernelOutputData();
    return engine.HEAPU8.subarray(data, data + engine._QuernelOutputSize());
  }

  // With LF line breaks, the offsets just past every line_end_interval-th LF of the last output,
  // as a view into the module's memory like OutputBytes.
  function OutputLineEnds(engine) {
    const data = engine._QuernelOutputLineEndsData();
    return engine.HEAPU32.subarray(data / 4, data / 4 + engine._QuernelOutputLineEndsSize());
  }

  // The lines of the last conversion that look unusual: {items, left_out, line}, each item
  // {line, first_column, last_column, message} with 1-based lines and character columns (a
  // character being a code point), line the summary's words for their count ("" for none).
  function Warnings(engine) {
    const items = [];
    const count = engine._QuernelWarningCount();
    for (let index = 0; index < count; ++index) {
      items.push({
        line: engine._QuernelWarningLine(index),
        first_column: engine._QuernelWarningFirstColumn(index),
        last_column: engine._QuernelWarningLastColumn(index),
        message: CString(engine, engine._QuernelWarningMessage(index)),
      });
    }
    return {
      items,
      left_out: engine._QuernelWarningsLeftOut(),
      line: CString(engine, engine._QuernelUnusualLinesLine()),
    };
  }

  // Runs the engine on length bytes at input, with LF line breaks both ways when box_lines is
  // true and CR LF otherwise. Returns {output, line_ends, summary, warnings} with OutputBytes,
  // OutputLineEnds (empty with CR LF or a line_end_interval of 0), the summary line and Warnings,
  // {failure} or {outOfMemory: true}. A failure holds its line, kind and message, the hint (empty
  // when there is none), the line that says where the kinds are explained, and its place: the
  // lines to select, first to last, and the line to centre (0 when there are none).
  function Run(engine, mode, input, length, box_lines, line_end_interval) {
    const outcome = engine._QuernelUnpatch(
      mode,
      input,
      length,
      box_lines ? 1 : 0,
      line_end_interval,
    );
    if (outcome === kConverted) {
      return {
        output: OutputBytes(engine),
        line_ends: OutputLineEnds(engine),
        summary: CString(engine, engine._QuernelSummaryLine()),
        warnings: Warnings(engine),
      };
    }
    if (outcome === kFailed) {
      return {
        failure: {
          line: engine._QuernelFailureLine(),
          kind: CString(engine, engine._QuernelFailureKind()),
          message: CString(engine, engine._QuernelFailureMessage()),
          hint: CString(engine, engine._QuernelFailureHint()),
          place: {
            selected_first_line: engine._QuernelFailureSelectedFirstLine(),
            selected_last_line: engine._QuernelFailureSelectedLastLine(),
            centred_line: engine._QuernelFailureCentredLine(),
          },
        },
      };
    }
    if (outcome === kOutOfMemory) {
      return { outOfMemory: true };
    }
    throw new Error(`the engine answered ${outcome} to format ${mode}`);
  }

  // Takes capacity bytes of the module's memory for the input, lets fill write the input there
  // and return its length, and hands both to use; the memory is given back afterwards.
  function WithInput(engine, capacity, fill, use) {
    const input = capacity <= kMaxInputCapacity ? engine._malloc(Math.max(capacity, 1)) : 0;
    if (input === 0) {
      return { outOfMemory: true };
    }
    try {
      const length = fill(engine.HEAPU8.subarray(input, input + capacity));
      return use(input, length);
    } finally {
      engine._free(input);
    }
  }

  // A text box's text, lines separated by LF, in; the output's bytes out, lines separated by LF,
  // as a view into the module's memory that lasts until the next call, with the byte offsets
  // just past every line_end_interval-th LF of it (none when it is 0 or left out). The text
  // comes as its length in UTF-16 code units and a function that calls its argument with the
  // text's pieces in order, so that a text too long for one string goes in too.
  function UnpatchBoxPieces(engine, mode, text_length, for_each_piece, line_end_interval = 0) {
    // A UTF-16 code unit never takes more than three bytes of UTF-8.
    const capacity = text_length * 3;
    return WithInput(
      engine,
      capacity,
      (room) => {
        let written = 0;
        for_each_piece((piece) => {
          written += encoder.encodeInto(piece, room.subarray(written)).written;
        });
        return written;
      },
      (input, length) => Run(engine, mode, input, length, true, line_end_interval),
    );
  }

  // A text box's text in, the output as such a text out.
  function UnpatchBoxText(engine, mode, text) {
    const result = UnpatchBoxPieces(engine, mode, text.length, (use) => use(text));
    return result.output
      ? { output: DecodeUtf8(result.output), summary: result.summary, warnings: result.warnings }
      : result;
  }

  // A code list's bytes in (lines separated by CR LF, not necessarily valid UTF-8), the output's
  // bytes out (a copy).
  function UnpatchBytes(engine, mode, bytes) {
    return WithInput(
      engine,
      bytes.length,
      (room) => {
        room.set(bytes);
        return bytes.length;
      },
      (input, length) => {
        const result = Run(engine, mode, input, length, false, 0);
        return result.output ? { output: result.output.slice(), summary: result.summary } : result;
      },
    );
  }

  return {
    kTarrowFormat,
    kPlainText,
    DecodeUtf8,
    UnpatchBoxPieces,
    UnpatchBoxText,
    UnpatchBytes,
  };
})();

if (typeof module === "object" && module.exports) {
  module.exports = QuernelCalls;
}
