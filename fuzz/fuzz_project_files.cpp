// The shared readers of the project files every program opens, the version
// check with the conversion of older files, and the archive reader. The first
// byte chooses the reader; the rest is the file.
#include <filesystem>
#include <string>

#include "files/archive/zip_reader.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/convert/old_project_files.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "fuzz_support.h"
#include "platform/core/interaction.h"

namespace {

using namespace kalfiles;

// An old-version file of the kind the extension gives, beside a small old net
// so that the converters that need one get past it.
void checkOldFile(const std::string& ext, int mode, int position, const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // The folder is shared by all inputs of the process, so it is emptied first: a net or
    // conversion result left by an earlier input could otherwise change what this one does, and a
    // finding would not repeat from its input alone.
    for (const auto& e : fs::directory_iterator(fuzz::folder())) fs::remove_all(e.path());
    // The old 3 x 3 net of the conversion tests.
    static const char kOldNet[] =
        "3\r\n"
        "3,0\r\n"
        "3,3,16,0\r\n"
        "1,1,1,2,1,3,1,4\r\n"
        "1,5,1,6,1,7,1,8\r\n"
        "1,9,1,10,1,11,1,12\r\n"
        "1,13,1,14,1,15,1,16\r\n"
        "0.0,1.0,2.0,3.0\r\n"
        "0.0,1.0,2.0,3.0\r\n"
        "0,0\r\n"
        "1,0\r\n"
        "2,0\r\n"
        "3,0\r\n"
        "0,1\r\n"
        "1,1\r\n"
        "2,1\r\n"
        "3,1\r\n"
        "0,2\r\n"
        "1,2\r\n"
        "2,2\r\n"
        "3,2\r\n"
        "0,3\r\n"
        "1,3\r\n"
        "2,3\r\n"
        "3,3\r\n";
    // The array also holds the closing zero of the string literal, which is no part of the file,
    // hence the length less one.
    fuzz::inputFile("OLD.PL2", reinterpret_cast<const uint8_t*>(kOldNet), sizeof kOldNet - 1);
    // Written after the net, and the order matters for ".PL2": both files are then OLD.PL2, and
    // since inputFile truncates, the input replaces the prepared net. The other way round the
    // input would be lost.
    const std::string path = fuzz::inputFile("OLD" + ext, data, size);
    BasDataVersion::CheckDataVersion(path, mode, position, {});
}

}  // namespace

// Called by libFuzzer once per input in one process. The statics are set up at the first call and
// kept, so whatever an input leaves in them has to be reset here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    static plat::ScopedInteraction scope{ui};
    // The comma expression runs the installer for its effect and yields true; as the initialiser
    // of a static it runs once, before any old file is checked.
    static const bool installed = (convert::InstallConverters(), true);
    (void)installed;
    // Without a first byte there is no reader to choose, and data[0] would read past the input.
    if (size < 1) return 0;
    ui.clear();
    // Cases 0 to 36 are written out and 37 falls to default, so the divisor must grow with each
    // new case. Byte 40 gives reader 2, byte 255 gives 27.
    const int reader = data[0] % 38;
    // Must come before the file lambda is called: it captures data and size by reference and so
    // writes the input without the choosing byte. A one-byte input becomes an empty file.
    ++data, --size;
    auto file = [&](const char* name) { return fuzz::inputFile(name, data, size); };
    // The macro has to be variadic: braces do not protect commas from the preprocessor, and the
    // declaration of x, y and beta in the default case has two.
    VORNA_FUZZ_GUARD({
        switch (reader) {
            case 0: readFeNet(file("F.PL6")); break;
            case 1: readMeshInput(file("F.PL8")); break;
            case 2: readBoringFile(file("F.BAU")); break;
            case 3: readMethodHeader(file("F.PO1")); break;
            case 4: readSlabList(file("F.PO2")); break;
            case 5: readSupports(file("F.P31"), SupportVariant::Slab); break;
            case 6: readSupports(file("F.P61"), SupportVariant::Frame); break;
            case 7: readSupports(file("F.P71"), SupportVariant::Wall); break;
            case 8: readSprings(file("F.P35"), SupportVariant::Slab); break;
            case 9: readBeams(file("F.GL1")); break;
            case 10: readBeamElements(file("F.GL2"), BeamElementExtent::All); break;
            case 11: readSlabProperties(file("F.P21"), 50); break;
            case 12: readSlabLoads(file("F.PC1")); break;
            case 13: readPiles(file("F.PIL")); break;
            case 14: readFrameLoads(file("F.PCF")); break;
            case 15: {
                // The braces end the object's life inside the case; without them the later labels
                // would jump past its initialisation, which C++ does not allow.
                cUnzip unzip;
                unzip.ZipFile(file("F.zip"));
                unzip.Directory();
                break;
            }
            // The old-file cases pass the raw bytes instead of calling file(), because
            // checkOldFile empties the folder before it writes its own two files.
            case 16: checkOldFile(".po1", 1, 1, data, size); break;
            case 17: checkOldFile(".PL2", 1, 1, data, size); break;
            case 18: checkOldFile(".GL1", 1, 1, data, size); break;
            case 19: checkOldFile(".P31", 1, 1, data, size); break;
            case 20: checkOldFile(".P35", 1, 1, data, size); break;
            case 21: checkOldFile(".P21", 3, 3, data, size); break;
            case 22: checkOldFile(".PC1", 3, 9, data, size); break;
            case 23: checkOldFile(".BAU", 3, 1, data, size); break;
            case 24: readBoringZones(file("F.BZN"), 50, 3); break;
            case 25: readBoringZoneMethod(file("F.BZM")); break;
            case 26: readDesignCodeParameters(file("F.DCP")); break;
            case 27: readLimitDepth(file("F.LDH"), 3); break;
            case 28: readSoilNet(file("F.SNT")); break;
            case 29: readNeighbourList(file("F.NBL")); break;
            case 30: readTemperature(file("F.TMP")); break;
            case 31: readProjectDescription(file("F.AUF")); break;
            case 32: readNodeValues(file("F.NDV"), 50); break;
            case 33: readPileResults(file("F.PPR"), 5); break;
            case 34: readPileModuli(file("F.PPM"), 5); break;
            case 35: readReinforcementData(file("F.RFD")); break;
            case 36: {
                FrameLoads loads;
                readWallLoads(file("F.PCW"), loads);
                break;
            }
            // Reached by remainder 37 alone. It reads the same file name as case 11, but through
            // the reader of the slab's origin.
            default: {
                float x = 0, y = 0, beta = 0;
                readSlabOrigin(file("F.P21"), x, y, beta);
                break;
            }
        }
    });
    return 0;
}
