#pragma once

#include <cstdint>

namespace quernel {

// A Scintilla box as each toolkit offers it: one call that sends a message and its two parameters
// and returns the answer (QScintilla's SendScintilla, Win32's SendMessage). The message set is the
// same in both, so what a box does is written once against this.
class ScintillaBox {
public:
    virtual std::intptr_t Send(unsigned message, std::uintptr_t w_param = 0,
                               std::intptr_t l_param = 0) const = 0;

protected:
    ~ScintillaBox() = default;
};

// The messages the window's boxes use, with the numbers both toolkits' Scintilla give them.
namespace sci {
inline constexpr unsigned kClearAll = 2004;
inline constexpr unsigned kGetLength = 2006;
inline constexpr unsigned kGetCurrentPos = 2008;
inline constexpr unsigned kGetAnchor = 2009;
inline constexpr unsigned kSetUndoCollection = 2012;
inline constexpr unsigned kGotoPos = 2025;
inline constexpr unsigned kSetEolMode = 2031;
inline constexpr unsigned kSetCodePage = 2037;
inline constexpr unsigned kIndicSetStyle = 2080;
inline constexpr unsigned kIndicSetFore = 2082;
inline constexpr unsigned kGetLineEndPosition = 2136;
inline constexpr unsigned kGetSelectionStart = 2143;
inline constexpr unsigned kGetSelectionEnd = 2145;
inline constexpr unsigned kSetMarginLeft = 2155;
inline constexpr unsigned kSetSel = 2160;
inline constexpr unsigned kLineFromPosition = 2166;
inline constexpr unsigned kPositionFromLine = 2167;
inline constexpr unsigned kEmptyUndoBuffer = 2175;
inline constexpr unsigned kSetMarginWidthN = 2242;
inline constexpr unsigned kSetWrapMode = 2268;
inline constexpr unsigned kSetScrollWidth = 2274;
inline constexpr unsigned kAppendText = 2282;
inline constexpr unsigned kSetModEventMask = 2359;
inline constexpr unsigned kLinesOnScreen = 2370;
inline constexpr unsigned kGetModEventMask = 2378;
inline constexpr unsigned kSetStatus = 2382;
inline constexpr unsigned kGetStatus = 2383;
inline constexpr unsigned kSetXOffset = 2397;
inline constexpr unsigned kGetSelectionMode = 2423;
inline constexpr unsigned kAllocate = 2446;
inline constexpr unsigned kSetPasteConvertEndings = 2467;
inline constexpr unsigned kSetIndicatorCurrent = 2500;
inline constexpr unsigned kIndicatorFillRange = 2504;
inline constexpr unsigned kIndicatorClearRange = 2505;
inline constexpr unsigned kSetScrollWidthTracking = 2516;
inline constexpr unsigned kGetCharacterPointer = 2520;
inline constexpr unsigned kAnnotationSetText = 2540;
inline constexpr unsigned kAnnotationSetStyle = 2542;
inline constexpr unsigned kAnnotationClearAll = 2547;
inline constexpr unsigned kAnnotationSetVisible = 2548;
inline constexpr unsigned kGetSelections = 2570;
inline constexpr unsigned kSetFirstVisibleLine = 2613;
inline constexpr unsigned kGetRangePointer = 2643;

inline constexpr std::uintptr_t kEolCrLf = 0;
inline constexpr std::uintptr_t kCodePageUtf8 = 65001;
inline constexpr std::intptr_t kSelectionStream = 0;
inline constexpr std::intptr_t kStatusOk = 0;
inline constexpr std::intptr_t kStatusBadAlloc = 2;
inline constexpr int kMargins = 5;  // margins 0 to 4
// Change notices before an edit is made: they cost the toolkits nothing, unlike the notices of
// finished edits, which QScintilla's accessibility code answers by counting characters.
inline constexpr std::uintptr_t kModBeforeInsert = 0x400;
inline constexpr std::uintptr_t kModBeforeDelete = 0x800;
inline constexpr std::uintptr_t kEditNotices = kModBeforeInsert | kModBeforeDelete;
inline constexpr std::uintptr_t kIndicatorSquiggle = 1;
inline constexpr std::uintptr_t kFirstContainerIndicator = 8;
inline constexpr std::uintptr_t kAnnotationBoxed = 2;
inline constexpr std::intptr_t kStyleDefault = 32;
}  // namespace sci

}  // namespace quernel
