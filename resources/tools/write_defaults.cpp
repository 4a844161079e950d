// Writes the shipped default files with the programs' own writers:
//   vorna_write_defaults PROGRAM_FOLDER
// Default.BAU (the boring program's new data set), and in defaults/ the
// settings "Units", "NOFORMAT", "Firma" and the design-code file "RFT" with
// their standard values.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "boring/core/boring_data_set.h"
#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "data_editor/core/settings_files.h"
#include "files/boring/boring_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "platform/core/paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorna_write_defaults PROGRAM_FOLDER\n");
        return 2;
    }
    try {
        const std::string folder = plat::withTrailingSeparator(argv[1]);
        std::filesystem::create_directories(folder + "defaults");
        vornaboring::state().Mode = vornaboring::ProgramMode::EditMode;
        vornaboring::BasMain::NewBoringData();
        kalfiles::writeBoringFile(folder + "Default.BAU", vornaboring::state().Data);

        plat::setUserSettingsFolder(folder + "defaults");
        GLOBAL::WriteUnitsFile(ClsKalder::DefaultUnits());
        GLOBAL::WriteNumberFormats(GLOBAL::AllNumberFormats{});
        // The design code's standard parameters (ECP's concrete block 0.67 fcu / gamma_c among them).
        kalfiles::writeDesignCodeParameters(plat::settingsFileForWrite("RFT"), kalfiles::DesignCodeParameters{});
        // The office name: two empty lines, then the rule of 68 dashes.
        kalder::saveOfficeName({});
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna_write_defaults: %s\n", e.what());
        return 1;
    }
}
