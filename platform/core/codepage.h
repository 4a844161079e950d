#pragma once
// Windows-1256 (Arabic) <-> UTF-8, used at every data-file boundary.
#include <string>
#include <string_view>

namespace plat {

// Bytes of Windows-1256 to UTF-8. Undefined bytes become U+FFFD.
std::string cp1256ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1256 bytes. Characters without a code point become '?';
// the bidi isolates (U+2066..U+2069) become the marks of their direction
// (LRM FD, RLM FE) around the run, a first-strong isolate none.
std::string utf8ToCp1256(std::string_view utf8);

}  // namespace plat
