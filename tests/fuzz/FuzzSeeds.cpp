// Writes the seed inputs of the fuzz targets into <dir>/SaveRecord,
// <dir>/DataFile, <dir>/TextImport and <dir>/OwnText.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/NullHost.h"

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

    // Values a record must not bring: a starting interval of 0, and a name
    // longer than its one-byte prefix can count.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->m_nInitialInterval = 0;
    Write(dir / "SaveRecord" / "initial-interval-zero.sav", Stored(*doc));
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->m_scores[3].m_strName = std::string(255, 'n');
    Write(dir / "SaveRecord" / "long-name.sav", Stored(*doc));

    // Signatures of other lengths in place of "ZOMA BRIVETT" (a one-byte
    // prefix and 12 bytes from offset 12): a 32-bit length of 0xFFFFFFFF
    // followed by a zero (not the wide marker), and 300 bytes behind a
    // three-byte prefix.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    const std::vector<uint8_t> record = Stored(*doc);
    const auto withSignature = [&](std::vector<uint8_t> signature) {
        std::vector<uint8_t> bytes(record.begin(), record.begin() + 12);
        bytes.insert(bytes.end(), signature.begin(), signature.end());
        bytes.insert(bytes.end(), record.begin() + 25, record.end());
        return bytes;
    };
    Write(dir / "SaveRecord" / "length-ffffffff.sav", withSignature({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
    std::vector<uint8_t> longSignature = {0xFF, 0x2C, 0x01};
    longSignature.resize(3 + 300, 'z');
    Write(dir / "SaveRecord" / "long-signature.sav", withSignature(longSignature));

    // A data file header claiming two thousand million words (the target
    // adds the tag).
    Write(dir / "DataFile" / "claims-billions.dat",
          {0x1E, 0x3D, 0x32, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 7, 7, 0, 0x0F, 0x05, 0x0F, 0x05});

    const uint8_t text[] = {'a', 0xB4, 0xB2, 0xC7, 0xB0, 0xC3, 0xF7, 0xD4, 0xC2, 0xB9, 0xE2, 0xA3, 0xAC, '\n', 0xB0};
    Write(dir / "TextImport" / "poem.txt", std::vector<uint8_t>(std::begin(text), std::end(text)));

    // Records to play on: the default one, one refused at its head row after
    // taking a grid of 20 x 5, and one with its counters and step at the
    // ends of their range.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    Write(dir / "GameTick" / "default.sav", Stored(*doc));
    doc->m_bRunning = 1;
    doc->m_nInterval = 1;
    doc->m_nStep = 7;
    doc->m_nRows = 5;
    doc->m_nHeadRow = 9;
    Write(dir / "GameTick" / "refused-at-head-row.sav", Stored(*doc));
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->m_bRunning = 1;
    doc->m_bPaused = 0;
    doc->m_nScore = doc->m_nGot = doc->m_nSkips = 2147483647;
    doc->m_nLost = -2147483647 - 1;
    doc->m_nStep = 2147483647;
    doc->m_nInterval = 1;
    doc->m_clock.Reset(0, 59, 0);
    doc->m_nLap = 2;
    Write(dir / "GameTick" / "counters-at-limits.sav", Stored(*doc));

    // The data file target adds the tag itself.
    doc = std::make_unique<CMarluneDoc>(&app, host);
    doc->ImportTextBytes(std::string(reinterpret_cast<const char*>(text), sizeof text));
    doc->m_nExportMode = 1;
    Write(dir / "DataFile" / "small.dat", Stored(*doc), 4);
    Write(dir / "SaveRecord" / "small.dat", Stored(*doc));

    // Own texts of just enough hanzi, in UTF-8 and in GBK with a symbol
    // between them.
    std::string utf8, gbk;
    for (int i = 0; i < 40; ++i) {
        utf8 += "床前明月光，\n";
        gbk += "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2\xA3\xAC\n";
    }
    Write(dir / "OwnText" / "utf8.txt", std::vector<uint8_t>(utf8.begin(), utf8.end()));
    Write(dir / "OwnText" / "gbk.txt", std::vector<uint8_t>(gbk.begin(), gbk.end()));
    return 0;
}
