/*
 * Formats values into a byte buffer on the way out and parses them from a byte window on the way
 * in. Writer calls append to buffer_ and keep column_ in step; flush() moves the buffer to an
 * AtomicFile, and commit() comes last to put that file in place. writeTextFiles runs the same
 * sequence over batches of files, holding errors back until every batch is through. The reader
 * advances pos_ through data_, and a null file_ means that the window already reaches the end of
 * the file. Plain numbers take a quick path that needs only the next few kilobytes, while other
 * reads first load the rest of the file.
 */
#include "platform/core/text_file.h"

#include <algorithm>
#include <exception>
#include <cfloat>
#include <charconv>
#include <cstdint>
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
    // The path goes into the error so that the message can name the file being written.
    if (!std::isfinite(v)) throw VbError(kErrOverflow, "عدد غير منته أو خارج المدى", path);
    return v;
}
}  // namespace

// Threshold of 1 MiB at which buffered text is passed on to the file.
constexpr size_t kWriteBlock = size_t{1} << 20;

TextFileWriter::TextFileWriter(const std::string& path)
    : path_(resolvePath(path)), file_(std::make_unique<AtomicFile>(path)) {
    // The extra 256 bytes let a short piece carry the buffer past the threshold without a
    // reallocation just before the flush.
    buffer_.reserve(kWriteBlock + 256);
}

// file_ stays null here, and that is how flush() knows to keep the text in memory. The path must
// already be resolved, because open() uses it as it stands.
TextFileWriter::TextFileWriter(const std::string& resolvedPath, InMemory) : path_(resolvedPath) {}

// Defined here because the header only declares AtomicFile, and unique_ptr needs the complete type
// to delete it.
TextFileWriter::~TextFileWriter() = default;

// Makes the file if there is none yet and moves the buffered text into it. A repeated call only
// flushes, so commit() can call it for both kinds of writer.
void TextFileWriter::open() {
    if (!file_) file_ = std::make_unique<AtomicFile>(path_, AtomicFile::Resolved{});
    flush();
}

void TextFileWriter::flush() {
    if (buffer_.empty() || !file_) return;  // in memory until open()
    file_->write(buffer_);
    // Cleared only after write() has returned; the capacity stays for the next block.
    buffer_.clear();
}

// For bytes that may hold line ends. The column restarts after the last CR or LF: "ab\r\ncd" has 6
// bytes with the LF at index 3, so the next column is 1 + 6 - 3 - 1 = 3. One byte counts as one
// column, which is why text must be converted to Windows-1256 before it comes here.
void TextFileWriter::put(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kWriteBlock) flush();
    const size_t nl = bytes.find_last_of("\r\n");
    column_ = nl == std::string_view::npos ? column_ + static_cast<int>(bytes.size())
                                           : 1 + static_cast<int>(bytes.size() - nl - 1);
}

// Skips the search for line ends that put() makes, so a CR or LF in these bytes would leave
// column_ wrong.
void TextFileWriter::putPlain(const char* first, const char* last) {
    buffer_.append(first, last);
    if (buffer_.size() >= kWriteBlock) flush();
    column_ += static_cast<int>(last - first);
}

// Puts the comma before a field rather than after it, so a line never ends in a separator. The
// flag is cleared by endLine() and printAsciiLines(); a line end sent through print() leaves it
// set.
void TextFileWriter::field() {
    if (fieldOpen_) {
        buffer_ += ',';
        ++column_;
    }
    fieldOpen_ = true;
}

// kind: a VbNumKind; the Print form has a blank before a non-negative number and one after.
void TextFileWriter::putNumber(double v, int kind, bool printForm) {
    // Two spare bytes: one before the digits for the Print form's leading blank, one after them
    // for its trailing blank. The number is therefore written from buf + 1, and first moves back
    // by one when no minus sign takes the sign's place.
    char buf[kVbNumberChars + 2];
    char* first = buf + 1;
    char* end = vbWriteNumberTo(first, v, static_cast<VbNumKind>(kind));
    if (printForm) {
        if (*first != '-') *--first = ' ';
        *end++ = ' ';
    }
    putPlain(first, end);
}

TextFileWriter& TextFileWriter::writeInteger(int16_t v) {
    field();
    putNumber(v, static_cast<int>(VbNumKind::Integer), false);
    return *this;
}

TextFileWriter& TextFileWriter::writeLong(int32_t v) {
    field();
    putNumber(v, static_cast<int>(VbNumKind::Long), false);
    return *this;
}

TextFileWriter& TextFileWriter::writeSingle(float v) {
    field();
    putNumber(finiteOrOverflow(v, path_), static_cast<int>(VbNumKind::Single), false);
    return *this;
}

TextFileWriter& TextFileWriter::writeDouble(double v) {
    field();
    putNumber(finiteOrOverflow(v, path_), static_cast<int>(VbNumKind::Double), false);
    return *this;
}

TextFileWriter& TextFileWriter::writeString(std::string_view utf8) {
    field();
    // Quotes are replaced in the converted bytes, so a double quote that the conversion itself
    // yields is caught too. The text a"b goes out as "a'b".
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
    buffer_ += "\r\n";
    column_ = 1;
    if (buffer_.size() >= kWriteBlock) flush();
    fieldOpen_ = false;
    return *this;
}

TextFileWriter& TextFileWriter::print(std::string_view utf8) {
    put(utf8ToCp1256(utf8));
    return *this;
}

TextFileWriter& TextFileWriter::printSingle(float v) {
    putNumber(finiteOrOverflow(v, path_), static_cast<int>(VbNumKind::Single), true);
    return *this;
}

TextFileWriter& TextFileWriter::printDouble(double v) {
    putNumber(finiteOrOverflow(v, path_), static_cast<int>(VbNumKind::Double), true);
    return *this;
}

TextFileWriter& TextFileWriter::printLong(int32_t v) {
    putNumber(v, static_cast<int>(VbNumKind::Long), true);
    return *this;
}

TextFileWriter& TextFileWriter::printAscii(std::string_view ascii) {
    putPlain(ascii.data(), ascii.data() + ascii.size());
    return *this;
}

TextFileWriter& TextFileWriter::printAsciiLines(std::string_view lines) {
    if (lines.empty()) return *this;
    // Large pieces go to the file as they are, without a copy into the buffer.
    if (lines.size() >= kWriteBlock || (file_ && lines.size() >= kWriteBlock / 16)) {
        flush();
        file_->write(lines);
    } else {
        buffer_.append(lines);
        if (buffer_.size() >= kWriteBlock) flush();
    }
    // The caller's text ends in CR LF, so the next character starts a new line and the next Write
    // # field needs no comma.
    column_ = 1;
    fieldOpen_ = false;
    return *this;
}

TextFileWriter& TextFileWriter::printLine(std::string_view utf8) {
    print(utf8);
    return endLine();
}

TextFileWriter& TextFileWriter::printNextZone() {
    constexpr int kZone = 14;
    // Zones start at columns 1, 15, 29 and so on. From column 14 the result is (13 / 14 + 1) * 14
    // + 1 = 15, one blank; from column 15 it is 29, so a position at the start of a zone still
    // moves a whole zone on.
    const int next = ((column_ - 1) / kZone + 1) * kZone + 1;
    put(std::string(static_cast<size_t>(next - column_), ' '));
    return *this;
}

TextFileWriter& TextFileWriter::printTab(int column) {
    if (column < 1) column = 1;
    // put() sets column_ back to 1 here, and the padding below then counts from the new line.
    // Tab(5) at column 20 gives CR LF and four blanks; at column 5 it writes nothing.
    if (column < column_) put("\r\n");
    if (column > column_) put(std::string(static_cast<size_t>(column - column_), ' '));
    return *this;
}

TextFileWriter& TextFileWriter::printSpc(int count) {
    if (count > 0) put(std::string(static_cast<size_t>(count), ' '));
    return *this;
}

void TextFileWriter::commit() {
    // Flushes what is still buffered; without this the tail of the text would be missing from the
    // committed file.
    open();
    file_->commit();
}

void writeTextFiles(const std::vector<std::string>& paths, const std::function<void(size_t, TextFileWriter&)>& write) {
    // The empty function tests as false, which selects filling one file after the other.
    writeTextFiles(paths, write, {});
}

void writeTextFiles(const std::vector<std::string>& paths, const std::function<void(size_t, TextFileWriter&)>& write,
                    const FillAll& fillAll) {
    constexpr size_t kOpenAtOnce = 256;  // files open at the same time
    // One slot for each path, so a failure is kept under its file's index whatever the order in
    // which the files ran.
    std::vector<std::exception_ptr> errors(paths.size());
    const std::vector<std::string> resolved = resolvePaths(paths);
    for (size_t from = 0; from < paths.size(); from += kOpenAtOnce) {
        const size_t to = std::min(paths.size(), from + kOpenAtOnce);
        std::vector<std::unique_ptr<TextFileWriter>> files(to - from);
        // Catches everything, so no exception escapes into fillAll or its threads. Each call
        // touches only its own slots of files and errors, so calls with different k need no lock.
        // A slot of files left null marks a file that failed, and the later steps pass over it.
        const auto fill = [&](size_t k) {
            const size_t i = from + k;
            try {
                auto out = std::unique_ptr<TextFileWriter>(new TextFileWriter(resolved[i], TextFileWriter::InMemory{}));
                write(i, *out);
                // With fillAll this step waits until all fills have returned, so that the files
                // are made in order on the calling thread.
                if (!fillAll) out->open();
                files[k] = std::move(out);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        };
        if (fillAll) {
            fillAll(to - from, fill);
            for (size_t i = from; i < to; ++i) {
                if (!files[i - from]) continue;
                try {
                    files[i - from]->open();
                } catch (...) {
                    errors[i] = std::current_exception();
                    files[i - from].reset();
                }
            }
        } else {
            for (size_t k = 0; k < to - from; ++k) fill(k);
        }
        std::vector<AtomicFile*> made;
        for (const auto& f : files)
            if (f) made.push_back(f->file_.get());
        // Must come before the commits below, so that the new contents are on the disk before any
        // old file is replaced.
        AtomicFile::syncTogether(made);
        for (size_t i = from; i < to; ++i) {
            if (!files[i - from]) continue;
            try {
                files[i - from]->commit();
            } catch (...) {
                errors[i] = std::current_exception();
            }
            files[i - from].reset();  // closes; an uncommitted temporary file goes
        }
    }
    // Reached after all batches, so one failure does not stop the other files, and those already
    // committed stay in place. The error thrown is the first by path, not by time.
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// ---------------------------------------------------------------- reader

namespace {
constexpr char kCtrlZ = '\x1A';
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

constexpr size_t kReadBlock = size_t{4} << 20;  // files above it are read block by block

void TextFileReader::FileCloser::operator()(std::FILE* f) const {
    if (f) std::fclose(f);
}

TextFileReader::TextFileReader(const std::string& path) : path_(path) {
    std::string found;
    uint64_t size = 0;
    file_.reset(openForReading(path, found, &size));  // VbError 53 when missing
    path_ = found;
    // After this a small file has file_ null, and ahead() has nothing left to do for it.
    if (size <= kReadBlock) loadAll();  // a large file is read from its first value on
}

// Const because eof() needs it; data_ and file_ are mutable for that reason. Appending may move
// the bytes, so views and pointers into data_ taken earlier are no longer valid.
void TextFileReader::loadAll() const {
    if (!file_) return;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_.get())) > 0) data_.append(buf, n);
    const bool bad = std::ferror(file_.get()) != 0;
    file_.reset();
    if (bad) throw VbError(kErrDeviceIO, "Device I/O error", path_);
}

// Does nothing while enough unread bytes remain. Otherwise it reads about 4 MiB more, so that the
// many small number reads seldom reach the file. It may move data_ and change pos_, so callers
// must take their pointers and positions after the call.
void TextFileReader::ahead(size_t bytes) {
    if (!file_ || data_.size() - pos_ >= bytes) return;
    // Fewer than bytes unread characters are left at this point, so the erase has little to move.
    if (pos_ >= kReadBlock) {  // what has been read goes
        data_.erase(0, pos_);
        pos_ = 0;
    }
    const size_t want = std::max(bytes, kReadBlock);
    while (file_ && data_.size() - pos_ < want) {
        const size_t old = data_.size();
        data_.resize(old + want);
        const size_t got = std::fread(data_.data() + old, 1, want, file_.get());
        data_.resize(old + got);
        // A short read means the end of the file or an error. Both close the file, and ferror has
        // to be asked before the handle goes.
        if (got < want) {
            const bool bad = std::ferror(file_.get()) != 0;
            file_.reset();
            if (bad) throw VbError(kErrDeviceIO, "Device I/O error", path_);
        }
    }
}

// Looks past one line end without moving pos_, so asking does not change what the next read
// returns.
bool TextFileReader::eof() const {
    loadAll();
    size_t p = pos_;
    if (p < data_.size() && data_[p] == '\r') ++p;
    if (p < data_.size() && data_[p] == '\n') ++p;
    if (p < data_.size() && data_[p] == kCtrlZ) return true;
    return p >= data_.size();
}

// One Input # field: leading blanks and line ends are skipped; a quoted field runs to
// the closing quote, any other to the next comma or line end. The separator after it
// (a comma or one line end) is consumed.
std::string TextFileReader::nextField(bool* quoted) { return std::string(nextFieldView(quoted, false)); }

// Numbers also end at a blank, so that Print # output ("  5  6 ") reads back.
std::string_view TextFileReader::nextFieldView(bool* quoted, bool numeric) {
    loadAll();
    const size_t n = data_.size();
    const char* d = data_.data();
    size_t pos = pos_;
    while (pos < n && (isBlank(d[pos]) || isLineEnd(d[pos]))) ++pos;
    // Leading blank lines have been passed by now, so a file with nothing but blanks and line ends
    // left counts as ended. Ctrl-Z ends the input even when bytes follow it.
    if (pos >= n || d[pos] == kCtrlZ) {
        pos_ = pos;
        throw VbError(kErrInputPastEndOfFile, "انتهى الملف قبل آخر قيمة: الملف أقصر مما يجب", path_);
    }
    std::string_view value;
    *quoted = d[pos] == '"';
    if (*quoted) {
        // The search runs across commas and line ends, so a quoted text of several lines comes
        // back whole. Without a closing quote the field takes the rest of the file.
        const size_t close = data_.find('"', pos + 1);
        const size_t end = close == std::string::npos ? n : close;
        value = std::string_view(d + pos + 1, end - pos - 1);
        pos = close == std::string::npos ? n : close + 1;
        while (pos < n && d[pos] != ',' && !isLineEnd(d[pos])) ++pos;  // ignored after the quote
    } else {
        const size_t start = pos;
        if (numeric) {
            while (pos < n && d[pos] != ',' && !isLineEnd(d[pos]) && d[pos] != kCtrlZ && !isBlank(d[pos])) ++pos;
        } else {
            while (pos < n && d[pos] != ',' && !isLineEnd(d[pos]) && d[pos] != kCtrlZ) ++pos;
        }
        size_t end = pos;
        while (end > start && isBlank(d[end - 1])) --end;
        value = std::string_view(d + start, end - start);
        // Blanks after a number are passed so that a comma or line end behind them is consumed
        // with it. In "  5  6 " the first read stops at the 6 and finds no separator to take.
        if (numeric)
            while (pos < n && isBlank(d[pos])) ++pos;
    }
    // At most one separator goes, with CR LF counting as one. In "1,,2" the second read therefore
    // starts on a comma, yields an empty field and takes that comma.
    if (pos < n && d[pos] == ',') {
        ++pos;
    } else if (pos < n && d[pos] == '\r') {
        ++pos;
        if (pos < n && d[pos] == '\n') ++pos;
    } else if (pos < n && d[pos] == '\n') {
        ++pos;
    }
    pos_ = pos;
    return value;
}

namespace {

double numberField(std::string_view text, bool quoted, const std::string& path) {
    double v = 0;
    if (!vbParseNumberTo(text, v)) {
        // Makes "1,,2" read as 1, 0, 2. An empty pair of quotes does not count as an empty field
        // here.
        if (text.empty() && !quoted) return 0.0;  // an empty field reads as zero
        // True has the value -1 as a number, so a Write # Boolean can be read into a numeric
        // variable.
        if (text == "#TRUE#") return -1.0;
        if (text == "#FALSE#") return 0.0;
        throw VbError(kErrTypeMismatch, "القيمة \"" + cp1256ToUtf8(std::string(text)) + "\" ليست عددا", path);
    }
    if (!std::isfinite(v)) throw VbError(kErrOverflow, "Overflow", path);
    return v;
}

}  // namespace

namespace {

// A plain decimal number ("-1.5", ".25", "1.234568E+07", every digit of a Double)
// at p, followed by the end of the field: its value, correctly rounded as strtod
// gives it, in one pass. Anything else is false and left to the general path.
bool plainNumber(const char* p, const char* end, double& value, const char*& after) {
    // The sign is taken by hand because from_chars accepts no plus sign. The test for a digit or
    // point that follows also turns away "inf", "nan" and a second sign, which from_chars could
    // otherwise take.
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p >= end || !((*p >= '0' && *p <= '9') || *p == '.')) return false;
    double v = 0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc()) return false;  // not a number, or beyond the range: the general path
    p = r.ptr;
    // from_chars stops at the first character it cannot use. For "1.5D3" it stops at the D, which
    // ends no field, so the whole text goes to the general path instead of reading as 1.5.
    if (p < end && *p != ',' && *p != '\r' && *p != '\n' && *p != ' ' && *p != '\t' && *p != kCtrlZ) return false;
    value = negative ? -v : v;
    after = p;
    return true;
}

}  // namespace

double TextFileReader::numberInput() {
    constexpr size_t kAhead = 4096;  // a plain number and the blanks before it fit in far less
    ahead(kAhead);
    const size_t n = data_.size();
    const char* d = data_.data();
    size_t pos = pos_;
    while (pos < n && (isBlank(d[pos]) || isLineEnd(d[pos]))) ++pos;
    double value = 0;
    const char* after = nullptr;
    // While the file is still open, the number must not touch the end of the window, since its
    // remaining digits may not have been read: "12" there could be the start of "1234". Once file_
    // is null the window's end is the file's end, and a number may stop on it.
    if (pos < n && (!file_ || n - pos >= kAhead / 2) && plainNumber(d + pos, d + n, value, after) &&
        (!file_ || after < d + n)) {
        pos = static_cast<size_t>(after - d);
        while (pos < n && isBlank(d[pos])) ++pos;
        if (pos < n && d[pos] == ',') {
            ++pos;
        } else if (pos < n && d[pos] == '\r') {
            ++pos;
            if (pos < n && d[pos] == '\n') ++pos;
        } else if (pos < n && d[pos] == '\n') {
            ++pos;
        }
        pos_ = pos;
        return value;
    }
    // pos_ has not moved, so the field is read again from its start. This path loads the rest of
    // the file into memory, however large.
    bool quoted = false;
    const std::string_view f = nextFieldView(&quoted, true);
    return numberField(f, quoted, path_);
}

int16_t TextFileReader::inputInteger() {
    const double v = numberInput();
    try {
        return vbCInt(v);
    } catch (const VbError& e) {
        // An error without a path comes from the conversion, which does not know the file; it is
        // thrown again with the same number and the file's path.
        if (e.path().empty()) throw VbError(e.number(), "Overflow", path_);
        throw;
    }
}

int32_t TextFileReader::inputLong() {
    const double v = numberInput();
    try {
        return vbCLng(v);
    } catch (const VbError& e) {
        if (e.path().empty()) throw VbError(e.number(), "Overflow", path_);
        throw;
    }
}

float TextFileReader::inputSingle() {
    const double v = numberInput();
    // Tested before the cast, because converting a double beyond the range of float is undefined
    // in C++. 3.5E+38 is refused, while 3.402823E+38 still fits.
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) throw VbError(kErrOverflow, "Overflow", path_);
    return static_cast<float>(v);
}

double TextFileReader::inputDouble() { return numberInput(); }

void TextFileReader::inputDoubles(double* values, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Lines holding a plain "0" (most of a band or coefficient file) at once,
        // as numberInput would read them; anything else through it.
        const char* d = data_.data();
        // Pointer, size and position are taken afresh on each round, because numberInput() may
        // have refilled or moved the window.
        const size_t size = data_.size();
        size_t pos = pos_;
        while (i < n && pos + 3 <= size && d[pos] == '0' && d[pos + 1] == '\r' && d[pos + 2] == '\n') {
            values[i++] = 0.0;
            pos += 3;
        }
        // Stored before numberInput(), which starts from pos_; otherwise the zeros just counted
        // would be read twice.
        pos_ = pos;
        if (i < n) values[i++] = numberInput();
    }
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
    // Lowers ASCII letters only, so the result does not depend on the locale. Other words go to
    // numberField: "5" is true, an empty unquoted field is false, and a text that is no number
    // raises a type mismatch.
    for (char c : f) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return numberField(f, quoted, path_) != 0.0;
}

std::string TextFileReader::lineInput() {
    loadAll();
    const size_t n = data_.size();
    if (pos_ >= n || data_[pos_] == kCtrlZ) throw VbError(kErrInputPastEndOfFile, "انتهى الملف قبل آخر قيمة: الملف أقصر مما يجب", path_);
    const size_t start = pos_;
    while (pos_ < n && !isLineEnd(data_[pos_])) ++pos_;
    size_t end = pos_;
    // A Ctrl-Z inside the line cuts the returned text, though pos_ has already gone on to the line
    // end.
    if (end > start && data_.find(kCtrlZ, start) < end) end = data_.find(kCtrlZ, start);
    std::string line = data_.substr(start, end - start);
    // Takes one line end, CR LF, CR or LF alone, so an empty line comes back as an empty string
    // and is not skipped as Input # would do.
    if (pos_ < n && data_[pos_] == '\r') ++pos_;
    if (pos_ < n && data_[pos_] == '\n') ++pos_;
    return cp1256ToUtf8(line);
}

}  // namespace plat
