#pragma once
// UTF-8 to code points. Invalid sequences become U+FFFD and make the result false, so callers
// can both show text and report it.
#include <string>
#include <string_view>

namespace engine {

bool DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
