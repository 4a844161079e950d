#pragma once
// The tables a project offers: the Arabic table names (the keys of the whole
// list program), the project's method and option flags, the catalogue of data
// or result tables for a listing kind, and the number formats of each table.
#include <functional>
#include <string>
#include <vector>

namespace kalder {
struct NumberFormatSet;
}
using NumberFormats = kalder::NumberFormatSet;

namespace lists {

// Result tables R1..R24 (index 0..23) and data tables D1..D14 (index 0..13).
const std::vector<std::string>& resultTableNames();
const std::vector<std::string>& dataTableNames();
const std::string& resultTable(int n);  // n = 1..24
const std::string& dataTable(int n);    // n = 1..14
// The slab-floor name of D8.
extern const char* const kSlabPropertiesOnly;

// Listing kinds: 1 view data, 2 view results, 3 print data, 4 print results,
// 5 results to the text editor, 6 data to the text editor.
inline bool isResultKind(int docType) { return docType == 2 || docType == 4 || docType == 5; }

struct ProjectFlags {
    int MethodNo = 0;  // 0: no project opened
    int ISymtery = 1;
    bool HasNeighbours = false, HasTemperature = false, HasAddedSettlement = false, HasDesign = false,
         HasPunching = false, HasSprings = false, HasSupports = false, HasGirders = false, HasLimitDepth = false,
         HasNonlinearSoil = false, HasSoilDisplacements = false, HasSoilStresses = false, HasSoilStrains = false,
         HasPiledRaft = false, SubgradeMethod = false, HasFoundationDepth = false;
};

// The flags of the project dataDir + proda (dataDir with its trailing separator)
// from ".PO1", ".P21" (foundation depth, records 8 and 9; none without the
// file) and ".PPU" (punching: the column count the design step wrote, when it
// wrote one). Throws plat::VbError naming the file when ".PO1" is missing or
// damaged, or ".P21" damaged.
ProjectFlags readProjectFlags(const std::string& dataDir, const std::string& proda);

// The number of borings of ".BAU" (plat::VbError when missing or damaged).
int readBoringCount(const std::string& dataDir, const std::string& proda);

// The offered tables in their order. boringCount is asked only when the method
// and options need it; its exception passes on to the caller.
std::vector<std::string> buildTableCatalogue(int docType, const ProjectFlags& flags,
                                             const std::function<int()>& boringCount);

struct TableFormats {
    std::string main, second;  // empty: plain number text
};
TableFormats getTableFormats(const std::string& tableName, const NumberFormats& formats);

}  // namespace lists
