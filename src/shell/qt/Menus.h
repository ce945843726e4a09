#pragma once
// The menus and the accelerator keys of the main window, as tables.
#include <Qt>
#include <cstdint>
#include <span>

// One menu item: a command id and its caption (key name after the tab), a
// separator (id 0, no caption), or a submenu (id 0, its caption and items).
// The radio items of one menu are one choice: checking one unchecks the
// others.
struct MenuItemDef {
    int32_t id;
    const char* caption;  // UTF-8
    std::span<const MenuItemDef> submenu = {};
    bool radio = false;
};

struct PopupDef {
    const char* title;
    std::span<const MenuItemDef> items;
};

struct AcceleratorDef {
    Qt::Key key;
    int32_t id;
};

// The main menu: Game, Settings, Help.
extern const std::span<const PopupDef> kMainMenu;
// The File and developer popups, shown only in developer mode.
extern const std::span<const PopupDef> kDeveloperMenu;
// F1, F3, F4, F5, F6, F7 and F8, without modifiers.
extern const std::span<const AcceleratorDef> kAccelerators;
