#include "window/core/box_text.h"

#include <algorithm>
#include <memory>
#include <new>

#include "text/line_feeds.h"

namespace quernel {

namespace {

// Whether `bytes` of memory can be had now. Nothing is written into the block, so it costs
// address space for a moment, not memory.
bool MemoryFor(std::size_t bytes) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]) != nullptr;
}

constexpr std::intptr_t kTextGap = 4;  // pixels

// Room for typing after a text is set, so that the first keys do not move the whole text.
constexpr std::size_t kTypingRoom = 64 * 1024;

// What inserting `inserted` bytes into a text of `length` bytes may take at once: the box's text
// grown by up to a sixth, and the copies of the inserted text made on its way in (from the
// clipboard, with converted line breaks, for undo, for the change notices, for an accessibility
// layer as UTF-16) with its lines' index.
std::size_t EditMemory(std::size_t length, std::size_t inserted) {
    return length + length / 6 + 10 * inserted;
}

std::uintptr_t Position(std::size_t byte) {
    return static_cast<std::uintptr_t>(byte);
}

}  // namespace

void SetUpBox(const ScintillaBox& box) {
    box.Send(sci::kSetModEventMask, sci::kEditNotices);
    // A gap between the box's edge and the text, which otherwise touches it.
    box.Send(sci::kSetMarginLeft, 0, kTextGap);
    box.Send(sci::kSetCodePage, sci::kCodePageUtf8);
    box.Send(sci::kSetEolMode, sci::kEolCrLf);
    box.Send(sci::kSetPasteConvertEndings, 1);
    box.Send(sci::kSetWrapMode, 0);
    for (int margin = 0; margin < sci::kMargins; ++margin) {
        box.Send(sci::kSetMarginWidthN, static_cast<std::uintptr_t>(margin), 0);
    }
}

std::string_view BoxText(const ScintillaBox& box) {
    const auto* text = reinterpret_cast<const char*>(box.Send(sci::kGetCharacterPointer));
    return {text, static_cast<std::size_t>(box.Send(sci::kGetLength))};
}

// The document takes no edit at all once one has failed part way, so the memory that the new
// text needs is known to be there before the old text goes: when it is not, nothing has changed.
// Emptying the document returns the old text's memory; the new text's is then taken in one piece,
// not grown step by step.
void ReplaceBoxText(const ScintillaBox& box, std::string_view text) {
    const auto lines = text::CountLineFeeds(text);
    const std::size_t text_and_styles = 2 * (text.size() + kTypingRoom);
    const std::size_t line_index =
        3 * (lines + 1) * sizeof(std::intptr_t);  // grown, with its old copy
    if (!MemoryFor(text_and_styles + line_index)) {
        throw std::bad_alloc();
    }
    // Unannounced: a toolkit would hand the whole text, copied, to its change notices.
    const std::intptr_t announced = box.Send(sci::kGetModEventMask);
    box.Send(sci::kSetModEventMask, 0);
    box.Send(sci::kSetUndoCollection, 0);
    box.Send(sci::kClearAll);
    // Win32's Scintilla reports running out of memory in its status, QScintilla by throwing.
    bool failed = false;
    try {
        box.Send(sci::kAllocate, Position(text.size() + kTypingRoom));
        box.Send(sci::kAppendText, Position(text.size()),
                 reinterpret_cast<std::intptr_t>(text.data()));
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (TakeMemoryFailure(box) || failed) {
        box.Send(sci::kClearAll);
        box.Send(sci::kSetUndoCollection, 1);
        box.Send(sci::kSetModEventMask, static_cast<std::uintptr_t>(announced));
        throw std::bad_alloc();
    }
    box.Send(sci::kEmptyUndoBuffer);
    box.Send(sci::kSetUndoCollection, 1);
    box.Send(sci::kSetModEventMask, static_cast<std::uintptr_t>(announced));
    box.Send(sci::kSetScrollWidth, 1);
    box.Send(sci::kGotoPos, 0);
    box.Send(sci::kSetXOffset, 0);
}

void SelectAndCentre(const ScintillaBox& box, std::size_t first_byte, std::size_t end_byte,
                     std::size_t centred_byte) {
    const auto size = static_cast<std::size_t>(box.Send(sci::kGetLength));
    first_byte = std::min(first_byte, size);
    end_byte = std::clamp(end_byte, first_byte, size);
    box.Send(sci::kSetSel, Position(end_byte), static_cast<std::intptr_t>(first_byte));
    const std::intptr_t centred_line =
        box.Send(sci::kLineFromPosition, Position(std::min(centred_byte, size)));
    const std::intptr_t on_screen = box.Send(sci::kLinesOnScreen);
    const std::intptr_t first_visible =
        std::max<std::intptr_t>(0, centred_line - (on_screen - 1) / 2);
    box.Send(sci::kSetFirstVisibleLine, static_cast<std::uintptr_t>(first_visible));
    box.Send(sci::kSetXOffset, 0);
}

std::string_view CaretLine(const ScintillaBox& box) {
    const std::intptr_t line = box.Send(sci::kLineFromPosition,
                                        static_cast<std::uintptr_t>(box.Send(sci::kGetCurrentPos)));
    const std::intptr_t start = box.Send(sci::kPositionFromLine, static_cast<std::uintptr_t>(line));
    const std::intptr_t end = box.Send(sci::kGetLineEndPosition, static_cast<std::uintptr_t>(line));
    // The range alone is made whole in the box's memory, not the text around it.
    const auto* text = reinterpret_cast<const char*>(
        box.Send(sci::kGetRangePointer, static_cast<std::uintptr_t>(start), end - start));
    return {text, static_cast<std::size_t>(end - start)};
}

std::optional<std::string_view> SelectedStretch(const ScintillaBox& box) {
    if (box.Send(sci::kGetSelectionMode) != sci::kSelectionStream ||
        box.Send(sci::kGetSelections) != 1) {
        return std::nullopt;
    }
    const std::intptr_t start = box.Send(sci::kGetSelectionStart);
    const std::intptr_t end = box.Send(sci::kGetSelectionEnd);
    if (start == end) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(
        box.Send(sci::kGetRangePointer, static_cast<std::uintptr_t>(start), end - start));
    return std::string_view(text, static_cast<std::size_t>(end - start));
}

bool RoomToInsert(const ScintillaBox& box, std::size_t inserted) {
    return MemoryFor(EditMemory(static_cast<std::size_t>(box.Send(sci::kGetLength)), inserted));
}

bool TakeMemoryFailure(const ScintillaBox& box) {
    if (box.Send(sci::kGetStatus) != sci::kStatusBadAlloc) {
        return false;
    }
    box.Send(sci::kSetStatus, sci::kStatusOk);
    return true;
}

}  // namespace quernel
