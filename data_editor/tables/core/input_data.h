#pragma once
// The single-item data dialog without its window: the layout of each input
// kind (captions, fields, units, input types and ranges), the display texts of
// the values and the checks and conversions on OK.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/codecs/value_ranges.h"

namespace InputData {

struct Field {
    std::string label, unit;
    int type = 2;  // InputTypeMode
    double max = 1e38, min = -1e38;
    bool enabled = true;
    // The range of the stored value its file's reader accepts, told in the unit
    // shown (`rangeUnit`); a typed value beyond it is refused at OK.
    std::optional<kalfiles::ValueRange> range;
    std::string rangeUnit;
};

struct Layout {
    std::string caption, frameCaption, picture, helpTopic, helpText;
    std::vector<Field> fields;               // rows 0..n
    std::vector<std::string> fixedChoices;   // the fixed list of row 0 (hinges, member loads)
    bool numberedChoices = false;            // row 0 is the numbered list min..max
    bool known = true;                       // false: no layout for this kind
};

// The layout of input kind `inputKind` (a mouse mode; 8 = node data of
// `dataKind`) for `count` values.
Layout MakeLayout(int inputKind, int dataKind, int count);

// The text a field shows for a value in internal units.
std::string DisplayText(const Field& field, const std::string& value, int dataKind);
// The value in internal units of a confirmed field text.
std::string StoredText(const Field& field, const std::string& text, int dataKind);

// Checks and converts the texts of every row in order (the first refused row
// ends the check: its message has been shown and `failed` names it). True when
// every row was accepted; `values` then holds the results.
// A field left as it was shown keeps its value from `originals` unrounded.
bool Confirm(const Layout& layout, int dataKind, std::vector<std::string> texts, std::vector<std::string>& values,
             int& failed, const std::vector<std::string>& originals = {});

// The exchange with the net editor: the input kind and the values as texts in
// internal units; true when confirmed (the values are the edited ones).
inline std::function<bool(int inputKind, std::vector<std::string>& values)> ShowInputDataHook;
inline int32_t DataKind = 1;  // the net editor's data kind for node data

}  // namespace InputData
