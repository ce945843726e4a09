#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/Commands.h"

namespace {

// A target that handles the ids it is given, some of them with an update rule.
struct FakeTarget : CommandTarget {
    std::map<int32_t, bool> handled;  // id -> enabled by its update rule
    std::vector<int32_t> withoutUpdate;
    std::vector<int32_t> ran;

    bool OnCommand(int32_t id) override
    {
        if (!handled.count(id))
            return false;
        ran.push_back(id);
        return true;
    }
    bool OnUpdateCommand(int32_t id, CommandState& state) override
    {
        auto it = handled.find(id);
        if (it == handled.end())
            return false;
        if (std::find(withoutUpdate.begin(), withoutUpdate.end(), id) == withoutUpdate.end())
            state.enabled = it->second;
        return true;
    }
};

TEST(CommandRoute, FirstTargetThatKnowsTheIdDecidesAndRunsIt)
{
    FakeTarget view, doc;
    view.handled = {{ID_GAME_START, false}};
    doc.handled = {{ID_GAME_START, true}, {ID_FILE_OPEN, true}};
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
