#include "platform/core/hook_registry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::function<void()> gEmpty;
std::function<void()> gSet;
std::function<void()> gWithDefault;

TEST(HookRegistry, ListsOnlyEmptyHooksWithoutDefault) {
    plat::HookRegistry reg;
    gSet = [] {};
    reg.declareHook("A::Empty", "liba", gEmpty);
    reg.declareHook("A::Set", "liba", gSet);
    reg.declareHook("B::WithDefault", "libb", gWithDefault, true);
    EXPECT_EQ(reg.missing(), std::vector<std::string>{"A::Empty"});

    // Installed later: no longer missing, read when asked, not when declared.
    gEmpty = [] {};
    EXPECT_TRUE(reg.missing().empty());
    gEmpty = nullptr;

    // Declaring a name again replaces it; forgetting an owner drops its hooks.
    reg.declare("A::Empty", "liba", [] { return true; });
    EXPECT_TRUE(reg.missing().empty());
    EXPECT_EQ(reg.entries().size(), 3u);
    reg.forget("liba");
    ASSERT_EQ(reg.entries().size(), 1u);
    EXPECT_EQ(reg.entries()[0].name, "B::WithDefault");
}

}  // namespace
