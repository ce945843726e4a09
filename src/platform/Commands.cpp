/*
 * Asks a route's targets in order, skipping null ones. Run starts with Query, so a disabled answer
 * from an earlier target keeps later ones from acting.
 */
#include "platform/Commands.h"

CommandState CommandRoute::Query(int32_t id) const
{
    for (CommandTarget* target : m_targets) {
        CommandState state{true, false, {}};
        if (target && target->OnUpdateCommand(id, state))
            return state;
    }
    return CommandState{false, false, {}};
}

bool CommandRoute::Run(int32_t id) const
{
    if (!Query(id).enabled)
        return false;
    for (CommandTarget* target : m_targets)
        if (target && target->OnCommand(id))
            return true;
    return false;
}
