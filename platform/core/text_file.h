#pragma once
// Sequential text files with the semantics of the original's Write #, Print #,
// Input # and Line Input # statements. Strings are UTF-8 in memory and
// Windows-1256 in the file; lines end with CR LF; numbers use the decimal point.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AtomicFile;

// Output mode. Writes into a temporary file beside the target; commit() renames
// it over the target. Destroyed without commit(), it leaves the old file intact.
// Calls fill(k) for every k < count (see writeTextFiles).
using FillAll = std::function<void(size_t count, const std::function<void(size_t)>& fill)>;

class TextFileWriter {
public:
    explicit TextFileWriter(const std::string& path);  // VbError 76/75 when not creatable
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Write #: each call adds one comma-separated field to the current line.
    // An infinite or undefined Single/Double is VbError 6 (here and in Print).
    TextFileWriter& writeInteger(int16_t v);
    TextFileWriter& writeLong(int32_t v);
    TextFileWriter& writeSingle(float v);
    TextFileWriter& writeDouble(double v);
    // In double quotes. A double quote inside the text would end the field early
    // for every reader, so it is written as a single quote.
    TextFileWriter& writeString(std::string_view utf8);
    TextFileWriter& writeBoolean(bool v);                // #TRUE# / #FALSE#
    TextFileWriter& endLine();                           // CR LF; an empty Write # line too

    // Print #: raw text and numbers in the Print form (" 5 ", "-.5 ").
    TextFileWriter& print(std::string_view utf8);
    TextFileWriter& printSingle(float v);
    TextFileWriter& printDouble(double v);
    TextFileWriter& printLong(int32_t v);
    TextFileWriter& printLine(std::string_view utf8 = {});  // text then CR LF
    // ASCII bytes as they are, without a line end (the text of a number).
    TextFileWriter& printAscii(std::string_view ascii);
    // Whole lines of ASCII bytes as they are, each ending in CR LF.
    TextFileWriter& printAsciiLines(std::string_view lines);
    TextFileWriter& printNextZone();    // Print's comma: on to the next 14-column zone
    TextFileWriter& printTab(int column);  // Tab(n): to column n (1-based), next line if passed
    TextFileWriter& printSpc(int count);   // Spc(n)

    void commit();  // VbError on failure; the target is then unchanged
    const std::string& path() const { return path_; }

private:
    friend void writeTextFiles(const std::vector<std::string>&, const std::function<void(size_t, TextFileWriter&)>&,
                               const FillAll&);
    struct InMemory {};
    // The text kept in memory until open() makes the file (writeTextFiles).
    TextFileWriter(const std::string& resolvedPath, InMemory);
    void open();
    void field();
    void putNumber(double v, int kind, bool printForm);
    void flush();
    std::string path_;
    std::unique_ptr<AtomicFile> file_;
    void put(std::string_view bytes);  // Windows-1256 bytes; keeps the column
    void putPlain(const char* first, const char* last);  // bytes without a line end
    std::string buffer_;  // written to the file in large blocks
    bool fieldOpen_ = false;
    int column_ = 1;  // 1-based column of the next character on the line
};

// Several small files at once: write(i, out) fills file i of paths in memory; the
// files are then made one after the other, synced together (each on the disk
// before it replaces the old file) and renamed over the old files. Every file is tried; the first failure in the order of paths
// is thrown after all ended.
void writeTextFiles(const std::vector<std::string>& paths, const std::function<void(size_t, TextFileWriter&)>& write);
// The same, the files of each batch filled in memory first by fillAll(count, fill),
// which calls fill(k) for every k < count, perhaps on several threads (write
// must then only read what the files share); the files are then made in order.
void writeTextFiles(const std::vector<std::string>& paths, const std::function<void(size_t, TextFileWriter&)>& write,
                    const FillAll& fillAll);

// Input mode. The file is found case-insensitively; missing: VbError 53.
class TextFileReader {
public:
    explicit TextFileReader(const std::string& path);

    // Input #: a field ends at a comma or line end; quoted strings may hold commas.
    // Past the end: VbError 62. Not a number: VbError 13. Out of range: VbError 6.
    int16_t inputInteger();
    int32_t inputLong();
    float inputSingle();
    double inputDouble();
    void inputDoubles(double* values, size_t n);  // n Input # fields in a row
    std::string inputString();
    bool inputBoolean();  // #TRUE#/#FALSE#, or a number (0 = False)

    std::string lineInput();  // Line Input #: the rest of the current line
    bool eof() const;         // EOF(): nothing but an optional final line end / Ctrl-Z left

    const std::string& path() const { return path_; }

private:
    std::string nextField(bool* quoted);
    // The field's bytes inside data_ (valid until the next read).
    std::string_view nextFieldView(bool* quoted, bool numeric);
    double numberInput();
    void loadAll() const;      // the rest of the file into the window
    void ahead(size_t bytes);  // at least bytes after pos_ in the window, or the rest of the file
    struct FileCloser {
        void operator()(std::FILE* f) const;
    };
    std::string path_;
    // Windows-1256 bytes: a large file is read in blocks (the window then starts
    // somewhere in the file), a small one and any text read otherwise than as
    // numbers at once.
    mutable std::string data_;
    size_t pos_ = 0;
    mutable std::unique_ptr<std::FILE, FileCloser> file_;  // open while the window does not reach the end
};

}  // namespace plat
