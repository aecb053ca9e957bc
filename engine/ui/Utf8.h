#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD one by one, so bad text still shows
// where it went wrong instead of vanishing.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
