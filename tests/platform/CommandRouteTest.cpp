#include <gtest/gtest.h>

#include "platform/Commands.h"
#include "support/ScriptedTarget.h"

namespace {

TEST(CommandRoute, FirstTargetThatKnowsTheIdDecidesAndRunsIt)
{
    ScriptedTarget view, doc;
    view.states = {
        {ID_GAME_START, {.enabled = false, .checked = false, .tip = {}}}
    };
    doc.states = {
        {ID_GAME_START, {.enabled = true, .checked = false, .tip = {}}},
        {ID_FILE_OPEN,  {.enabled = true, .checked = false, .tip = {}}}
    };
    doc.withoutUpdate = {ID_FILE_OPEN};
    CommandRoute route{&view, &doc};

    EXPECT_FALSE(route.Query(ID_GAME_START).enabled);
    EXPECT_FALSE(route.Run(ID_GAME_START));  // disabled: swallowed, nobody runs it
    EXPECT_TRUE(view.ran.empty());
    EXPECT_TRUE(doc.ran.empty());

    EXPECT_TRUE(route.Query(ID_FILE_OPEN).enabled);  // a handler without an update rule is enabled
    EXPECT_TRUE(route.Run(ID_FILE_OPEN));
    EXPECT_EQ(doc.ran, std::vector<int32_t>{ID_FILE_OPEN});

    EXPECT_FALSE(route.Query(ID_APP_ABOUT).enabled);  // no handler anywhere on the route
    EXPECT_FALSE(route.Run(ID_APP_ABOUT));
}

}  // namespace
