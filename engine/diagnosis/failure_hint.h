#pragma once

#include <string>
#include <string_view>

#include "engine/unpatch.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// A second line for a failure's message, in plain words: it quotes what the user typed and says
// what to change. Empty when the cause is not one it recognises. Text and mode must be the failed
// run's; the failure's own message stays as it is, on the line before.
std::string FailureHint(UnpatchMode mode, std::string_view text, const UnpatchFailure& failure);

// Where the kinds of failure are explained, for a message shown in a window: the window's own
// help, since many users have no README or manual beside it.
std::string_view FailureKindsHelp();

// The message a window shows: the failure's own line, the hint on a line of its own when there is
// one, and FailureKindsHelp; lines separated by LF.
std::string FailureMessage(UnpatchMode mode, std::string_view text, const UnpatchFailure& failure);

}  // namespace quernel
