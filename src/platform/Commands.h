#pragma once
// Command ids, their enable/check state and routing along a chain of
// command targets (view, document, frame, application).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

enum CommandId : int32_t {
    ID_GAME_START = 32771,
    ID_GAME_PAUSE = 32772,
    ID_GAME_END = 32773,
    ID_GROUP_CHINESE = 32774,
    ID_GROUP_ENGLISH = 32775,
    ID_MODE_SIMPLE = 32776,
    ID_HELP_ONLINE = 32777,
    ID_GAME_SKIP = 32778,
    ID_DEV_ORGANIZE = 32779,
    ID_DEV_EXPORT = 32780,
    ID_GAME_STATS = 32781,
    // The hints of the Chinese group: when they are shown, and which.
    ID_HINT_OFF = 32782,
    ID_HINT_ON_MISS = 32783,
    ID_HINT_ALWAYS = 32784,
    ID_HINT_PINYIN = 32785,
    ID_HINT_WUBI = 32786,
    // Where the next game's characters come from (the Settings menu's
    // 练习内容), in the order of TextSource.
    ID_PRACTICE_TEXTS = 32800,
    ID_PRACTICE_COMMON = 32801,
    ID_PRACTICE_MISSED = 32802,
    ID_PRACTICE_OWN = 32803,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};

struct CommandState {
    bool enabled = false;
    bool checked = false;
    std::string tip = {};  // shown over the item: why it is greyed, or what it does
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target has no handler for it.
    virtual bool OnCommand(int32_t id) = 0;
    // Fills the state; false when this target has no handler for the id. A
    // target with a handler but no update rule leaves `state.enabled` true.
    virtual bool OnUpdateCommand(int32_t id, CommandState& state) = 0;
};

// Offers commands to the targets in order; the first that handles the id
// takes it.
class CommandRoute {
public:
    CommandRoute(std::initializer_list<CommandTarget*> targets) : m_targets(targets) {}
    explicit CommandRoute(std::vector<CommandTarget*> targets) : m_targets(std::move(targets)) {}

    // The state of an id: decided by the first target that knows it;
    // disabled when no target on the route handles it.
    CommandState Query(int32_t id) const;
    // Runs the command if it is enabled right now; returns whether it ran.
    bool Run(int32_t id) const;

    std::vector<CommandTarget*> m_targets;
};
