#pragma once
// What the document tests share: a host that records what the document
// shows and answers its dialogs, a document living in a temporary directory,
// and a builder for bytes written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/MarluneDoc.h"
#include "platform/CodePage.h"
#include "platform/Host.h"
#include "shell/MarluneApp.h"

// Records message boxes, pointer changes and dialog requests; answers the
// file dialogs with preset paths.
class DocTestHost : public Host {
public:
    struct SaveRequest {
        std::string filter, defaultExtension, suggestedName;
    };

    std::vector<std::string> m_messages;
    std::vector<PointerShape> m_pointers;
    std::vector<std::string> m_openFilters;
    std::vector<SaveRequest> m_saveRequests;
    std::optional<std::string> m_openAnswer;
    std::optional<std::string> m_saveAnswer;
    int64_t m_now = 1700000000;

    int32_t SetTimer(int32_t id, int32_t) override { return id; }
    bool KillTimer(int32_t) override { return true; }
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) override
    {
        EXPECT_EQ(buttons, MessageButtons::Ok);
        EXPECT_EQ(icon, MessageIcon::Warning);
        m_messages.push_back(text);
        return MessageAnswer::Ok;
    }
    void PlayCue(int32_t, CueMode) override {}
    void OpenAddress(const std::string&) override {}
    void Invalidate(const Rect*, bool) override {}
    std::unique_ptr<Surface> GetClientSurface() override { return nullptr; }
    std::unique_ptr<Surface> LoadImage(int32_t) override { return nullptr; }
    std::optional<std::string> AskName() override { return std::nullopt; }
    void SetPointer(PointerShape shape) override { m_pointers.push_back(shape); }
    void BeginWindowDrag() override {}
    int64_t Now() override { return m_now; }
    std::optional<std::string> AskOpenFileName(const std::string& filter) override
    {
        m_openFilters.push_back(filter);
        return m_openAnswer;
    }
    std::optional<std::string> AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                               const std::string& suggestedName) override
    {
        m_saveRequests.push_back({filter, defaultExtension, suggestedName});
        return m_saveAnswer;
    }
};

// Little-endian fields appended in the order they are named.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& U8(uint32_t x) { v.push_back(static_cast<uint8_t>(x)); return *this; }
    Bytes& U16(uint32_t x) { return U8(x).U8(x >> 8); }
    Bytes& I32(int64_t x) { return U16(static_cast<uint32_t>(x)).U16(static_cast<uint32_t>(x) >> 16); }
    Bytes& Raw(const std::string& s) { v.insert(v.end(), s.begin(), s.end()); return *this; }
    Bytes& Append(const std::vector<uint8_t>& more) { v.insert(v.end(), more.begin(), more.end()); return *this; }
};

inline std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FilesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh document whose data, save and marker files live in a temporary
// directory of its own, reporting to a recording host.
class DocTest : public testing::Test {
protected:
    DocTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-doc-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        m_doc = NewDoc();
    }
    ~DocTest() override { std::filesystem::remove_all(m_dir); }

    std::unique_ptr<CMarluneDoc> NewDoc()
    {
        auto doc = std::make_unique<CMarluneDoc>(&m_app, &m_host);
        doc->m_pCodePage = &m_codePage;
        doc->m_strDataDir = m_dir.string();
        doc->m_strUserDir = m_dir.string();
        doc->m_strSavePath = (m_dir / "ml17.sav").string();
        return doc;
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
    CMarluneApp m_app;
    DocTestHost m_host;
    CodePage m_codePage;
    std::unique_ptr<CMarluneDoc> m_doc;
};
