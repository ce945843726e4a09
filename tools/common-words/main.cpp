// Makes the common characters' practice words (learning/CommonWords.h gives
// the file's form and how the words are chosen) from a word-frequency list
// in UTF-8, such as dict.txt of the Debian package python3-jieba.
//
//   marlune-common-words OUT dict.txt
#include <cstdio>
#include <string>

#include "learning/CommonWords.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: marlune-common-words OUT dict.txt\n");
        return 2;
    }
    FileSystem files;
    std::string list;
    if (!files.ReadAll(argv[2], list)) {
        std::fprintf(stderr, "marlune-common-words: cannot read %s\n", argv[2]);
        return 1;
    }
    CodePage codePage;
    const std::string text = SelectCommonWords(list, codePage);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "marlune-common-words: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
