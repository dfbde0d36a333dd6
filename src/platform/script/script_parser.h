#pragma once
// Reads the text of a headless-run script (the language is described in script_runner.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/script/script.h"

namespace cb {

/// Parses `text`; on a mistake returns nothing and sets `error` to
/// "<fileName>:<line>: <what is wrong>". Every command is checked here, so a run never stops
/// half-way on a typo.
std::optional<Script> ParseScript(std::string_view text, const std::string& fileName,
                                  std::string* error);

}  // namespace cb
