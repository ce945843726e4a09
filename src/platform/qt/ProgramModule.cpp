/*
 * Loads a shared library when an entry is first asked for, keeping the outcome of the latest
 * request.
 */
#include "platform/qt/ProgramModule.h"

#include <QFile>

ProgramModule::ProgramModule(const QString& path) : m_library(path) {}

void* ProgramModule::Entry(const char* name)
{
    const QString path = m_library.fileName();
    // A library already loaded needs its file no more.
    if (!m_library.isLoaded() && !QFile::exists(path)) {
        m_problem = Problem::Missing;
        m_strReason = path.toStdString() + " is missing";
        return nullptr;
    }
    if (!m_library.load()) {
        m_problem = Problem::NotLoadable;
        // The loader's reason names the file.
        m_strReason = m_library.errorString().toStdString();
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(m_library.resolve(name));
    // Success also clears the problem of an earlier attempt.
    m_problem = entry ? Problem::None : Problem::OtherVersion;
    m_strReason = entry ? std::string() : path.toStdString() + " is from another version";
    return entry;
}
