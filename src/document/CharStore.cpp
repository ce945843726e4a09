// The character store: data files, text import and export, start-up check.
#include <vector>

#include "document/FileTags.h"
#include "document/MarluneDoc.h"
#include "platform/Archive.h"
#include "platform/GbCharacters.h"

namespace {

constexpr int32_t kLastStoreByte = kStoreBytes - 1;
// m_nLastByte from which the first data file, and both, count as present.
constexpr int32_t kFirstFileBytes = 33265;
constexpr int32_t kBothFilesBytes = kChineseGroupBytes;

// A text import: the text is stepped through character by character
// (GbCharacters), and its GB2312 hanzi enter the store in their order. The
// bytes come one at a time; a full store stops the import where the next
// character would begin, once at least two bytes are left.
template <typename NextByte>
void ImportPairs(CMarluneDoc& doc, uint64_t length, NextByte next)
{
    doc.LoadCharStore();
    GbCharacters text;
    bool atCharacter = true;
    for (uint64_t i = 0; i < length; ++i) {
        if (atCharacter && i + 2 <= length && doc.m_nLastByte >= kLastStoreByte) {
            doc.ShowMessage("数组已满！");
            return;
        }
        uint8_t byte = 0;
        if (!next(byte))
            return;
        const GbCharacters::Step step = text.Take(byte);
        atCharacter = step != GbCharacters::Step::Inside;
        if (step != GbCharacters::Step::EndedHanzi)
            continue;
        // The check above came before this character began, and nothing
        // was appended since.
        doc.AppendChar(text.m_byLead, text.m_byTrail);
    }
}

// The 16-bit words of a data file, read from the archive a chunk at a time:
// a file holds some 600 000 of them, and a read call per word was most of
// the start-up. A chunk that comes out short ends the words there, just as
// reading them one by one would.
class WordReader {
public:
    explicit WordReader(Archive& ar) : m_ar(ar) {}

    uint16_t Next()
    {
        if (m_pos + 2 > m_end)
            Refill();
        const uint16_t word = static_cast<uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return word;
    }

private:
    void Refill()
    {
        // An odd byte left over from the last chunk starts the next one.
        const size_t kept = m_end - m_pos;
        if (kept)
            m_bytes[0] = m_bytes[m_pos];
        m_end = kept + m_ar.m_stream.Read(m_bytes.data() + kept, m_bytes.size() - kept);
        m_pos = 0;
        if (m_end < 2)
            throw EndOfData();
    }

    Archive& m_ar;
    std::vector<uint8_t> m_bytes = std::vector<uint8_t>(16384);
    size_t m_pos = 0;
    size_t m_end = 0;
};

}  // namespace

void CMarluneDoc::AppendChar(uint8_t lead, uint8_t trail)
{
    m_chars[++m_nLastByte] = lead;
    m_chars[++m_nLastByte] = trail;
}

void CMarluneDoc::ReadDataFile(Archive& ar)
{
    // The files noted at start-up come before it in the store.
    LoadCharStore();
    ar.ReadI32();  // date stamp, not compared
    int32_t n = ar.ReadI32();
    int32_t m = ar.ReadU8();
    int32_t k = ar.ReadU16();
    if (m == 0)
        throw DamagedFile();  // nothing can be decoded
    if (n % 2 == 0 || n < 1000)
        ShowMessage("中文扩展文件有问题，程序无法保证能正常运行！");
    // The byte of every possible word, worked out once: a division per word
    // would cost more than the reading.
    std::vector<uint8_t> bytes(0x10000);
    for (int32_t word = 0; word < 0x10000; ++word)
        bytes[word] = static_cast<uint8_t>(((word - k) / m) & 0xFF);
    auto decode = [&](uint16_t word) { return uint32_t{bytes[word]}; };
    WordReader words(ar);
    // A written file holds one word per store byte, so never more words than
    // the store has bytes: one that claims more stops at that count, as a
    // full store does, instead of being read to its end however large.
    for (int64_t i = 0; i <= n; ++i) {
        if (m_nLastByte >= kLastStoreByte || i >= kStoreBytes) {
            ShowMessage("数组已满！");
            return;
        }
        uint32_t lead = decode(words.Next());
        if (!IsHanziLead(lead))
            continue;
        ++i;
        uint32_t trail = decode(words.Next());
        if (IsHanziTrail(trail))
            AppendChar(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
    }
}

void CMarluneDoc::WriteCharStore(Archive& ar, int32_t mode)
{
    LoadCharStore();
    size_t count = static_cast<size_t>(m_nLastByte + 1);
    if (mode == -1) {
        ar.WriteBytes(m_chars.data(), count);
        return;
    }
    ar.WriteBytes(reinterpret_cast<const uint8_t*>(kTagCharData), 4);
    ar.WriteI32(kDateStamp);
    ar.WriteI32(m_nLastByte);
    ar.WriteU8(m_byDataMul);
    ar.WriteU16(m_byDataMul);
    // k + m x b with k = m, built in one buffer and written at once.
    std::vector<uint8_t> words(count * 2);
    for (size_t i = 0; i < count; ++i) {
        uint16_t w = static_cast<uint16_t>(m_byDataMul + m_byDataMul * m_chars[i]);
        words[2 * i] = static_cast<uint8_t>(w);
        words[2 * i + 1] = static_cast<uint8_t>(w >> 8);
    }
    ar.WriteBytes(words.data(), words.size());
}

bool CMarluneDoc::ImportText(const std::string& path)
{
    std::unique_ptr<FileStream> file;
    try {
        file = std::make_unique<FileStream>(path, FileStream::Mode::Read);
    } catch (const std::exception&) {
        return false;
    }
    ImportPairs(*this, file->Length(), [&](uint8_t& byte) { return file->Read(&byte, 1) == 1; });
    return true;
}

void CMarluneDoc::ImportTextBytes(std::string_view bytes)
{
    size_t pos = 0;
    ImportPairs(*this, bytes.size(), [&](uint8_t& byte) {
        byte = static_cast<uint8_t>(bytes[pos++]);
        return true;
    });
}

bool CMarluneDoc::CheckStore()
{
    if (m_nLastByte < kFirstFileBytes) {
        m_nGroup = 0;
        ShowMessage("文件 *.dat 丢失或破坏！程序无法保证正常运行！");
    } else if (m_nLastByte < kBothFilesBytes) {
        m_nGroup = 0;
        ShowMessage("文件 mlchs16.dat 丢失或破坏！程序无法保证正常运行！");
    } else {
        return true;
    }
    return false;
}
