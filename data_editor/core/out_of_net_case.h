#pragma once
// The out-of-net cases: which data refer to nodes outside the FE net, or what
// changed under them (the values of OutOfNet::OutOfNetCase and of the net
// view's case while it draws).
#include <cstdint>

namespace OutOfNet {

enum Case : int32_t {
    NoCase = 0,
    BeamsOutOfNet = 1,
    SpringsOutOfNet = 2,
    ElementGroupsOutOfNet = 3,
    OriginChanged = 4,
    SupportsOutOfNet = 5,
    SettlementsOutOfNet = 6,
    PilesOutOfNet = 7,
    SoilDataChanged = 8,
    LineLoadsOutOfNet = 9,
    LastCase = LineLoadsOutOfNet,
};

}  // namespace OutOfNet
