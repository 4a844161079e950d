#pragma once
// The project browser's lists without windows: projects of one kind in a data
// folder with their descriptions and packing, sorting, the files that a delete
// removes, and the list's text and cell forms.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalfiles::browser {

enum class ListKind { Vorna, Pelora, KalTools };

// "po1" VORNA, "boh" PELORA, "po3" KalTools (exact); false for other tags.
bool kindOfTag(const std::string& tag, ListKind& kind);
std::string kindName(ListKind kind);       // "VORNA", "PELORA", "KalTools"
std::string kindExtension(ListKind kind);  // ".PO1", ".BOH", ".po3"
int columnCount(ListKind kind);            // 5 for VORNA lists, else 4
std::vector<std::string> headings(ListKind kind);

using Row = std::vector<std::string>;  // columnCount cells

// "غير مضغوط" or "مضغوط (<groups>)" for the CompressFlagTypes bits.
std::string compressStateText(int32_t state);

// The projects of the folder (file names in name order); a project without its
// description gets empty texts after the common file-not-found message. stop
// is asked after each row; true keeps the rows so far.
std::vector<Row> listProjects(const std::string& folder, ListKind kind, const std::function<bool()>& stop = {});

// none -> ascending -> descending -> none.
int nextSortType(int stored);
// 1 ascending, 2 descending, other values keep the order; cells that read as
// numbers compare as numbers, before texts. Whole rows move; equal keys keep
// their order. A column beyond the rows is ignored.
void sortRows(std::vector<Row>& rows, int column, int type);

// The stored sort of a list kind (section "List Files"); a column the kind does
// not have reads as 0.
struct SortSetting {
    int type = 0;
    int column = 0;
};
SortSetting loadSort(ListKind kind);
void saveSort(ListKind kind, const SortSetting& sort);

// Delete choices of VORNA projects, in order.
enum DeleteChoice { DeleteWholeProject = 0, DeleteIntermediateResults = 1, DeleteFinalResults = 2 };
std::vector<std::string> deleteChoiceTexts();

// The existing files a delete removes for the project at base (folder + name).
// Files that could belong to another project of the folder (whose name is this
// one's followed by digits) are never taken. A packed project deleted whole
// loses its archive and every file of it.
std::vector<std::string> deleteFiles(const std::string& base, ListKind kind, DeleteChoice choice, bool packed);
// The suffixes of a VORNA project's input files (its data, never results).
const std::vector<std::string>& vornaInputSuffixes();

// The printed listing of rows (the first four cells of each).
std::string listingText(const std::string& kindName, const std::string& folderText, const std::vector<Row>& rows);
// Cells separated by tabs, rows by carriage returns.
std::string cellText(const std::vector<Row>& rows);

// Deletes files to the desktop's trash (moveToTrash: true when the file went
// there). When the trash cannot take a file, the user is asked once, through the
// interaction interface and naming the first such file, whether to delete those
// files for good; No keeps them. The files that stay are returned.
std::vector<std::string> deleteToTrash(const std::vector<std::string>& files,
                                       const std::function<bool(const std::string&)>& moveToTrash);

}  // namespace kalfiles::browser
