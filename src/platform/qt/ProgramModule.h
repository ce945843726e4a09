#pragma once
// A module of the program's own (a shared library beside it, such as the
// sound or the statistics module), loaded from its file when its entry is
// first asked for. When there is no entry, the module says why in words;
// each caller chooses how to tell the player (a message box, a line on
// standard error, nothing).
//
//   ProgramModule module(path);
//   auto entry = reinterpret_cast<EntryFunction>(module.Entry(kEntryName));
//   if (!entry)
//       Report(module.m_problem, module.m_strReason);
#include <QLibrary>
#include <QString>
#include <string>

class ProgramModule {
public:
    enum class Problem {
        None,
        Missing,       // no file at the module's path
        NotLoadable,   // the dynamic loader refused it (m_strReason is its reason)
        OtherVersion,  // it loaded, but has no such entry: it is from another version of the program
    };

    explicit ProgramModule(const QString& path);

    // The entry of that name, the module loaded first when it is not yet;
    // nullptr, with the problem and its reason noted, when there is none.
    // Asked again after a problem, it tries again.
    void* Entry(const char* name);

    QLibrary m_library;
    Problem m_problem = Problem::None;
    // The problem in words (English), the module's file named.
    std::string m_strReason;
};
