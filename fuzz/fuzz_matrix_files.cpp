// The codec of the solver's matrices and vectors: the first byte chooses the
// reader, the rest is the file.
#include <vector>

#include "fuzz_support.h"
#include "platform/core/text_file.h"
#include "files/matrix/matrix_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose the reader by.
    if (size < 1) return 0;
    // Gives 0 to 5, and 5 goes to the default branch; a first byte of 13, for example, gives 1.
    const int reader = data[0] % 6;
    const std::string path = fuzz::inputFile("M.PD1", data + 1, size - 1);
    VORNA_FUZZ_GUARD({
        plat::TextFileReader in(path);
        matrixfiles::Reader r(in);
        int32_t n = 0;
        std::vector<double> v;
        std::vector<int32_t> ns;
        switch (reader) {
            case 0: matrixfiles::readSquare(in); break;
            case 1: {
                const matrixfiles::BandHeader h = matrixfiles::readBandHeader(r);
                // Counted in 64 bits, because the sizes come from the file and their product could
                // overflow 32 bits. Values are read one by one and not stored, so a huge header
                // costs no memory here.
                for (int64_t k = 0; k < int64_t(h.rows) * (int64_t(h.Nw) + 1); ++k) r.value();
                break;
            }
            case 2: matrixfiles::readVector(in, n, v, true); break;
            case 3: matrixfiles::readRestraints(in, n, ns, v); break;
            case 4: {
                const int32_t order = matrixfiles::readSquareOrder(r);
                for (int64_t k = 0; k < int64_t(order) * order; ++k) r.value();
                break;
            }
            // The length is set before the call, not left at 0 as in case 2.
            default: n = 1000; matrixfiles::readVector(in, n, v, false); break;
        }
    });
    return 0;
}
