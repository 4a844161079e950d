#pragma once
// A text as the program gave it, without the marks the display adds: the
// direction isolates and marks, and the break opportunities after the
// separators of a path.
#include <QString>

#include <string>

namespace vorna_test {

inline std::string plain(QString text) {
    for (const char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200b', u'\u200e', u'\u200f'})
        text.remove(QChar(mark));
    return text.toStdString();
}

}  // namespace vorna_test
