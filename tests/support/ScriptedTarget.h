#pragma once
// A command target with a scripted answer per id, for the tests of the
// command route and of the menus. The ids in `states` are handled: their
// command runs (recorded in `ran`) and their update rule reports the state
// given, except for the ids in `withoutUpdate`, which leave the state as the
// route found it. Ids not in `states` have no handler here.
#include <map>
#include <set>
#include <vector>

#include "platform/Commands.h"

class ScriptedTarget : public CommandTarget {
public:
    std::map<int32_t, CommandState> states;
    std::set<int32_t> withoutUpdate;
    std::vector<int32_t> ran;

    bool OnCommand(int32_t id) override
    {
        if (!states.contains(id))
            return false;
        ran.push_back(id);
        return true;
    }
    bool OnUpdateCommand(int32_t id, CommandState& state) override
    {
        auto it = states.find(id);
        if (it == states.end())
            return false;
        if (!withoutUpdate.contains(id))
            state = it->second;
        return true;
    }
};
