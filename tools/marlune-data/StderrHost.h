#pragma once
// The host of the command-line tool: what the program would show in a
// message box goes to stderr, one message a line; nothing else is shown.
#include <cstdio>

#include "platform/NullHost.h"

class StderrHost : public NullHost {
public:
    int m_nMessages = 0;  // how many messages were shown

    MessageAnswer MessageBox(const std::string& text, MessageButtons, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        ++m_nMessages;
        return MessageAnswer::Ok;
    }
};
