#include "platform/core/text_file.h"

#include <cfloat>
#include <cmath>

#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace plat {

// ---------------------------------------------------------------- writer

namespace {
// The runtime never holds an infinite or undefined number (it raises Overflow
// first), and no reader could take one back.
double finiteOrOverflow(double v, const std::string& path) {
    if (!std::isfinite(v)) throw VbError(kErrOverflow, "Overflow: a number that is not finite", path);
    return v;
}
}  // namespace

TextFileWriter::TextFileWriter(const std::string& path)
    : path_(resolvePath(path)), file_(std::make_unique<AtomicFile>(path)) {}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::put(std::string_view bytes) {
    file_->write(bytes);
    const size_t nl = bytes.find_last_of("\r\n");
    column_ = nl == std::string_view::npos ? column_ + static_cast<int>(bytes.size())
                                           : 1 + static_cast<int>(bytes.size() - nl - 1);
}

void TextFileWriter::field() {
    if (fieldOpen_) put(",");
    fieldOpen_ = true;
}

TextFileWriter& TextFileWriter::writeInteger(int16_t v) {
    field();
    put(std::to_string(v));
    return *this;
}

TextFileWriter& TextFileWriter::writeLong(int32_t v) {
    field();
    put(std::to_string(v));
    return *this;
}

TextFileWriter& TextFileWriter::writeSingle(float v) {
    field();
    put(vbWriteNumber(finiteOrOverflow(v, path_), VbNumKind::Single));
    return *this;
}

TextFileWriter& TextFileWriter::writeDouble(double v) {
    field();
    put(vbWriteNumber(finiteOrOverflow(v, path_), VbNumKind::Double));
    return *this;
}

TextFileWriter& TextFileWriter::writeString(std::string_view utf8) {
    field();
    std::string bytes = utf8ToCp1256(utf8);
    for (char& c : bytes)
        if (c == '"') c = '\'';
    put("\"" + bytes + "\"");
    return *this;
}

TextFileWriter& TextFileWriter::writeBoolean(bool v) {
    field();
    put(v ? "#TRUE#" : "#FALSE#");
    return *this;
}

TextFileWriter& TextFileWriter::endLine() {
    put("\r\n");
    fieldOpen_ = false;
    return *this;
}

TextFileWriter& TextFileWriter::print(std::string_view utf8) {
    put(utf8ToCp1256(utf8));
    return *this;
}

TextFileWriter& TextFileWriter::printSingle(float v) {
    put(vbStrNumber(finiteOrOverflow(v, path_), VbNumKind::Single) + " ");
    return *this;
}

TextFileWriter& TextFileWriter::printDouble(double v) {
    put(vbStrNumber(finiteOrOverflow(v, path_), VbNumKind::Double) + " ");
    return *this;
}

TextFileWriter& TextFileWriter::printLong(int32_t v) {
    put(vbStrNumber(v, VbNumKind::Long) + " ");
    return *this;
}

TextFileWriter& TextFileWriter::printLine(std::string_view utf8) {
    print(utf8);
    return endLine();
}

TextFileWriter& TextFileWriter::printNextZone() {
    constexpr int kZone = 14;
    const int next = ((column_ - 1) / kZone + 1) * kZone + 1;
    put(std::string(static_cast<size_t>(next - column_), ' '));
    return *this;
}

TextFileWriter& TextFileWriter::printTab(int column) {
    if (column < 1) column = 1;
    if (column < column_) put("\r\n");
    if (column > column_) put(std::string(static_cast<size_t>(column - column_), ' '));
    return *this;
}

TextFileWriter& TextFileWriter::printSpc(int count) {
    if (count > 0) put(std::string(static_cast<size_t>(count), ' '));
    return *this;
}

void TextFileWriter::commit() { file_->commit(); }

// ---------------------------------------------------------------- reader

namespace {
constexpr char kCtrlZ = '\x1A';
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

TextFileReader::TextFileReader(const std::string& path) : path_(path) {
    data_ = readWholeFile(path);  // VbError 53 when missing
    const std::string found = findFileCaseInsensitive(path);
    if (!found.empty()) path_ = found;
}

bool TextFileReader::eof() const {
    size_t p = pos_;
    if (p < data_.size() && data_[p] == '\r') ++p;
    if (p < data_.size() && data_[p] == '\n') ++p;
    if (p < data_.size() && data_[p] == kCtrlZ) return true;
    return p >= data_.size();
}

// One Input # field: leading blanks and line ends are skipped; a quoted field runs to
// the closing quote, any other to the next comma or line end. The separator after it
// (a comma or one line end) is consumed.
std::string TextFileReader::nextField(bool* quoted) { return nextField(quoted, false); }

// Numbers also end at a blank, so that Print # output ("  5  6 ") reads back.
std::string TextFileReader::nextField(bool* quoted, bool numeric) {
    const size_t n = data_.size();
    while (pos_ < n && (isBlank(data_[pos_]) || isLineEnd(data_[pos_]))) ++pos_;
    if (pos_ >= n || data_[pos_] == kCtrlZ)
        throw VbError(kErrInputPastEndOfFile, "Input past end of file", path_);
    std::string value;
    *quoted = data_[pos_] == '"';
    if (*quoted) {
        const size_t close = data_.find('"', pos_ + 1);
        const size_t end = close == std::string::npos ? n : close;
        value = data_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = close == std::string::npos ? n : close + 1;
        while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;  // ignored after the quote
    } else {
        const size_t start = pos_;
        while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_]) && data_[pos_] != kCtrlZ &&
               !(numeric && isBlank(data_[pos_])))
            ++pos_;
        size_t end = pos_;
        while (end > start && isBlank(data_[end - 1])) --end;
        value = data_.substr(start, end - start);
        if (numeric)
            while (pos_ < n && isBlank(data_[pos_])) ++pos_;
    }
    if (pos_ < n && data_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < n && data_[pos_] == '\n') ++pos_;
    } else if (pos_ < n && data_[pos_] == '\n') {
        ++pos_;
    }
    return value;
}

namespace {

double numberField(const std::string& text, bool quoted, const std::string& path) {
    if (text.empty() && !quoted) return 0.0;  // an empty field reads as zero
    if (text == "#TRUE#") return -1.0;
    if (text == "#FALSE#") return 0.0;
    const auto v = vbParseNumber(text);
    if (!v) throw VbError(kErrTypeMismatch, "Type mismatch: \"" + cp1256ToUtf8(text) + "\"", path);
    if (!std::isfinite(*v)) throw VbError(kErrOverflow, "Overflow", path);
    return *v;
}

}  // namespace

int16_t TextFileReader::inputInteger() {
    bool quoted = false;
    const std::string f = nextField(&quoted, true);
    try {
        return vbCInt(numberField(f, quoted, path_));
    } catch (const VbError& e) {
        if (e.path().empty()) throw VbError(e.number(), "Overflow", path_);
        throw;
    }
}

int32_t TextFileReader::inputLong() {
    bool quoted = false;
    const std::string f = nextField(&quoted, true);
    try {
        return vbCLng(numberField(f, quoted, path_));
    } catch (const VbError& e) {
        if (e.path().empty()) throw VbError(e.number(), "Overflow", path_);
        throw;
    }
}

float TextFileReader::inputSingle() {
    bool quoted = false;
    const double v = numberField(nextField(&quoted, true), quoted, path_);
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) throw VbError(kErrOverflow, "Overflow", path_);
    return static_cast<float>(v);
}

double TextFileReader::inputDouble() {
    bool quoted = false;
    return numberField(nextField(&quoted, true), quoted, path_);
}

std::string TextFileReader::inputString() {
    bool quoted = false;
    return cp1256ToUtf8(nextField(&quoted));
}

bool TextFileReader::inputBoolean() {
    bool quoted = false;
    const std::string f = nextField(&quoted);
    if (f == "#TRUE#") return true;
    if (f == "#FALSE#") return false;
    std::string lower;
    for (char c : f) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return numberField(f, quoted, path_) != 0.0;
}

std::string TextFileReader::lineInput() {
    const size_t n = data_.size();
    if (pos_ >= n || data_[pos_] == kCtrlZ) throw VbError(kErrInputPastEndOfFile, "Input past end of file", path_);
    const size_t start = pos_;
    while (pos_ < n && !isLineEnd(data_[pos_])) ++pos_;
    size_t end = pos_;
    if (end > start && data_.find(kCtrlZ, start) < end) end = data_.find(kCtrlZ, start);
    std::string line = data_.substr(start, end - start);
    if (pos_ < n && data_[pos_] == '\r') ++pos_;
    if (pos_ < n && data_[pos_] == '\n') ++pos_;
    return cp1256ToUtf8(line);
}

}  // namespace plat
