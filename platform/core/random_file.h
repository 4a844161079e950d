#pragma once
// Random-access files of fixed-length records (default 128 bytes), numbered from 1.
// One value per record from the record's first byte, little-endian:
// Integer int16, Long int32, Single, Double, Boolean int16 (-1/0),
// String as uint16 byte count then the Windows-1256 bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class RandomFile {
public:
    enum class Mode {
        Read,   // the file must exist (VbError 53)
        Write,  // created when missing; never truncated
    };
    RandomFile(const std::string& path, Mode mode, int recordLength = 128);
    ~RandomFile();
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;

    // Reading a record beyond the end gives 0 / empty string as the runtime does,
    // unless strict mode is on: then VbError 62. A string length that does not fit
    // its record is always VbError kErrDamagedFile. Record < 1: VbError 63.
    void setStrict(bool strict) { strict_ = strict; }

    int16_t getInteger(int64_t record);
    int32_t getLong(int64_t record);
    float getSingle(int64_t record);
    double getDouble(int64_t record);
    bool getBoolean(int64_t record);
    std::string getString(int64_t record);  // UTF-8

    void putInteger(int64_t record, int16_t v);
    void putLong(int64_t record, int32_t v);
    void putSingle(int64_t record, float v);
    void putDouble(int64_t record, double v);
    void putBoolean(int64_t record, bool v);
    void putString(int64_t record, std::string_view utf8);  // too long: VbError 59

    int64_t recordCount() const;  // records the file holds (a partial last one counts)
    int recordLength() const { return recordLength_; }
    void flush();
    const std::string& path() const { return path_; }

private:
    bool readRaw(int64_t record, void* dst, size_t n);
    void writeRaw(int64_t record, const void* src, size_t n);
    // Up to n bytes from offset off into dst, through the read cache; the count read.
    size_t readAt(int64_t off, void* dst, size_t n);
    std::string path_;
    std::FILE* f_ = nullptr;
    int recordLength_;
    bool strict_ = false;
    // The bytes [cacheStart_, cacheStart_ + cache_.size()) of the file as last
    // read; emptied by every write (records are read one value at a time, and
    // a seek and a read per value made large files slow).
    std::vector<unsigned char> cache_;
    int64_t cacheStart_ = 0;
    bool unflushed_ = false;  // written through f_ since the last read
};

}  // namespace plat
