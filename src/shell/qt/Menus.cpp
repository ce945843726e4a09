/*
 * Constant tables that the main window turns into its menu bar and its window-wide keys. An item
 * array is named by a popup or by a submenu entry, so it has to stand above the table that uses
 * it. The three spans at the end are the only names visible outside; they point into these arrays
 * and copy nothing.
 */
#include "shell/qt/Menus.h"

#include "platform/Commands.h"

namespace {

// The key after the tab is display text; the key itself works through the row of kAcceleratorTable
// with the same id, so the two change together.
constexpr MenuItemDef kGameItems[] = {
    {ID_GAME_START, "开始\tF1"},
    {ID_GAME_SKIP, "跳过字符\tF3"},
    {ID_GAME_PAUSE, "暂停/取消暂停\tF4"},
    {ID_GAME_END, "结束\tF5"},
    {ID_GAME_STATS, "成绩统计...\tF7"},
    {0, nullptr},
    {ID_APP_EXIT, "退出(&X)"},
};
// The first three form one exclusive group; the last two carry no radio flag and are checked
// independently of it.
constexpr MenuItemDef kHintItems[] = {
    {ID_HINT_OFF, "不提示", {}, true},
    {ID_HINT_ON_MISS, "出错时提示", {}, true},
    {ID_HINT_ALWAYS, "总是提示", {}, true},
    {0, nullptr, {}},
    {ID_HINT_PINYIN, "拼音", {}},
    {ID_HINT_WUBI, "五笔", {}},
};
constexpr MenuItemDef kPracticeItems[] = {
    {ID_PRACTICE_TEXTS, "诗文", {}, true},
    {ID_PRACTICE_COMMON, "常用字", {}, true},
    {ID_PRACTICE_MISSED, "易错字", {}, true},
    {ID_PRACTICE_OWN, "自选文本...", {}, true},
};
constexpr MenuItemDef kSettingsItems[] = {
    {ID_GROUP_ENGLISH, "英文组", {}},
    {ID_GROUP_CHINESE, "中文组", {}},
    {0, nullptr, {}},
    {ID_MODE_SIMPLE, "简单模式", {}},
    {0, nullptr, {}},
    {0, "提示", kHintItems},
    {0, "练习内容", kPracticeItems},
};
constexpr MenuItemDef kHelpItems[] = {
    {ID_HELP_ONLINE, "在线帮助\tF6"},
    {0, nullptr},
    {ID_APP_ABOUT, "关于本软件(&A)..."},
};
constexpr PopupDef kMainPopups[] = {
    {"游戏(&G)", kGameItems},
    {"设置(&S)", kSettingsItems},
    {"帮助(&H)", kHelpItems},
};

constexpr MenuItemDef kFileItems[] = {
    {ID_FILE_NEW, "新建(&N)\tCtrl+N"},
    {ID_FILE_OPEN, "打开(&O)...\tCtrl+O"},
    {ID_FILE_SAVE, "保存(&S)\tCtrl+S"},
    {ID_FILE_SAVE_AS, "另存为(&A)..."},
};
constexpr MenuItemDef kToolItems[] = {
    {0, nullptr},
    {ID_DEV_ORGANIZE, "整理资源"},
    {ID_DEV_EXPORT, "导出词组"},
};
constexpr PopupDef kDeveloperPopups[] = {
    {"文件(&F)", kFileItems},
    {"dd", kToolItems},
};

// Keys run through the same RunCommand as the menu items, so the route's answer holds for both.
constexpr AcceleratorDef kAcceleratorTable[] = {
    {Qt::Key_F1, ID_GAME_START}, {Qt::Key_F3, ID_GAME_SKIP},   {Qt::Key_F4, ID_GAME_PAUSE},
    {Qt::Key_F5, ID_GAME_END},   {Qt::Key_F6, ID_HELP_ONLINE}, {Qt::Key_F7, ID_GAME_STATS},
    {Qt::Key_F8, ID_APP_ABOUT},
};

}  // namespace

const std::span<const PopupDef> kMainMenu = kMainPopups;
const std::span<const PopupDef> kDeveloperMenu = kDeveloperPopups;
const std::span<const AcceleratorDef> kAccelerators = kAcceleratorTable;
