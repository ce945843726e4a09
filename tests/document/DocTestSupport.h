#pragma once
// What the document tests share: a document living in a temporary
// directory and reporting to a recording host, and a builder for bytes
// written out by hand.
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
#include "platform/recording/RecordingHost.h"
#include "app/MarluneApp.h"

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

// A file of `size` bytes holding `head` at its start and `tail` at its end,
// with a hole between them that takes no disk space: a crafted file as large
// as a length field can claim.
inline void WriteSparseFile(const std::filesystem::path& path, const std::vector<uint8_t>& head, uint64_t size,
                            const std::vector<uint8_t>& tail = {})
{
    WriteWholeFile(path, head);
    std::filesystem::resize_file(path, size);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(size - tail.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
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
class Document : public testing::Test {
protected:
    Document()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-doc-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        m_host.now = 1700000000;  // the date of the free high-score entries
        m_doc = NewDoc();
    }
    ~Document() override { std::filesystem::remove_all(m_dir); }

    std::unique_ptr<CMarluneDoc> NewDoc()
    {
        auto doc = std::make_unique<CMarluneDoc>(&m_app, m_host);
        doc->m_pCodePage = &m_codePage;
        doc->m_strDataDir = m_dir.string();
        doc->m_strUserDir = m_dir.string();
        doc->m_strSavePath = (m_dir / "ml17.sav").string();
        return doc;
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    // The texts of the message boxes shown so far, each of which must be a
    // single-OK warning box.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const RecordingHost::MessageBoxCall& box : m_host.messageBoxes) {
            EXPECT_EQ(box.buttons, MessageButtons::Ok) << box.text;
            EXPECT_EQ(box.icon, MessageIcon::Warning) << box.text;
            texts.push_back(box.text);
        }
        return texts;
    }

    std::filesystem::path m_dir;
    CMarluneApp m_app;
    RecordingHost m_host;
    CodePage m_codePage;
    std::unique_ptr<CMarluneDoc> m_doc;
};
