// Writes the seed inputs of the fuzz targets into <dir>/SaveRecord,
// <dir>/DataFile and <dir>/TextImport.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/NullHost.h"
#include "shell/MarluneApp.h"

namespace {

std::vector<uint8_t> Stored(CMarluneDoc& doc)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Direction::Store);
    doc.Serialize(ar);
    return stream.m_bytes;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, size_t skip = 0)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data() + skip), static_cast<std::streamsize>(bytes.size() - skip));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: marlune_fuzz_seeds DIR\n");
        return 1;
    }
    std::filesystem::path dir = argv[1];
    CMarluneApp app;
    NullHost host;

    auto doc = std::make_unique<CMarluneDoc>(&app, host);
    Write(dir / "SaveRecord" / "default.sav", Stored(*doc));

    // A small grid with a game in progress and two named entries.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->m_nColumns = 2;
    doc->m_nRows = 2;
    doc->m_nCurRow = 1;
    doc->m_bRunning = 1;
    doc->m_scores[0].m_strName = "\xD5\xC5\xC8\xFD";
    doc->m_scores[0].m_nScore = 10;
    doc->m_scores[21].m_strName = "ann";
    doc->m_blocks[1].m_szText[0] = 0xB0;
    doc->m_blocks[1].m_szText[1] = 0xA1;
    Write(dir / "SaveRecord" / "small.sav", Stored(*doc));

    const uint8_t text[] = {'a', 0xB4, 0xB2, 0xC7, 0xB0, 0xC3, 0xF7, 0xD4, 0xC2, 0xB9, 0xE2, 0xA3, 0xAC, '\n', 0xB0};
    Write(dir / "TextImport" / "poem.txt", std::vector<uint8_t>(std::begin(text), std::end(text)));

    // The data file target adds the tag itself.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->ImportTextBytes(std::string(reinterpret_cast<const char*>(text), sizeof text));
    doc->m_nExportMode = 1;
    Write(dir / "DataFile" / "small.dat", Stored(*doc), 4);
    Write(dir / "SaveRecord" / "small.dat", Stored(*doc));
    return 0;
}
