// The high-score table: slots, sorting with its tie behaviour, the two
// groups, and the stored form of one entry.
#include "DocTestSupport.h"
#include "platform/Archive.h"

namespace {

// Fixture that plays results into the document's score table and checks where they land. A result
// goes through FindScoreSlot, which picks a slot or refuses it, then is written into that slot,
// and SortScores moves it to its rank. Both calls act on the group in m_nGroup, and groups are
// blocks of 20 consecutive entries in m_scores. Some tests write entries directly to set up a
// state or to check one step alone.
class ScoreTable : public Document {
protected:
    // What the end-of-game command does with a result.
    int32_t Enter(const std::string& name, int32_t score)
    {
        int32_t slot = m_doc->FindScoreSlot(name, score);
        // A refused result must leave here, before the write, or it would overwrite a better
        // score.
        if (slot < 0)
            return -1;
        // The slot counts within its group, so slot 19 of group 1 is m_scores[39].
        QXUserInfo& entry = m_doc->m_scores[m_doc->m_nGroup * 20 + slot];
        entry.m_strName = name;
        entry.m_nScore = score;
        // The rank after sorting can differ from the slot filled: a first result goes into slot 19
        // and comes back as 0.
        return m_doc->SortScores();
    }
    QXUserInfo& Entry(int group, int i) { return m_doc->m_scores[group * 20 + i]; }
};

TEST_F(ScoreTable, NewPlayerTakesTheLastFreeEntryAndRisesToTheTop)
{
    EXPECT_EQ(m_doc->FindScoreSlot("ann", 120), 19);
    Entry(0, 19).m_strName = "ann";
    Entry(0, 19).m_nScore = 120;
    EXPECT_EQ(m_doc->SortScores(), 0);
    EXPECT_EQ(Entry(0, 0).m_strName, "ann");
    EXPECT_EQ(Entry(0, 0).m_byNew, 255);
}

TEST_F(ScoreTable, PlayerKeepsOneEntryThatOnlyImproves)
{
    Enter("ann", 120);
    EXPECT_EQ(Enter("ann", 100), -1);
    EXPECT_EQ(Entry(0, 0).m_nScore, 120);
    EXPECT_EQ(Entry(0, 0).m_byNew, 0);  // the lower result cleared the marker
    EXPECT_EQ(Enter("ann", 120), -1);   // equal is not better
    EXPECT_EQ(Enter("ann", 150), 0);
    EXPECT_EQ(Entry(0, 0).m_nScore, 150);
    EXPECT_EQ(Entry(0, 1).m_strName, "");
}

TEST_F(ScoreTable, FullGroupAdmitsOnlyABetterResultThanTheLowest)
{
    for (int i = 0; i < 20; ++i)
        Enter("p" + std::to_string(i), 100 + i);
    EXPECT_EQ(Entry(0, 19).m_nScore, 100);
    EXPECT_EQ(Enter("new", 100), -1);
    // The result replaces p0's 100 in slot 19, and p1 already holds 101 in slot 18.
    EXPECT_EQ(Enter("new", 101), 19);  // ties with p1 and stays below it
    EXPECT_EQ(Entry(0, 19).m_nScore, 101);
    EXPECT_EQ(Entry(0, 18).m_strName, "p1");
}

TEST_F(ScoreTable, NothingAtOrBelowZeroEntersAnEmptyTable)
{
    EXPECT_EQ(m_doc->FindScoreSlot("ann", 0), -1);
    EXPECT_EQ(m_doc->FindScoreSlot("ann", -5), -1);
}

TEST_F(ScoreTable, NamesAreComparedByteForByte)
{
    Enter("Ann", 50);
    EXPECT_EQ(Enter("ann", 40), 1);
    EXPECT_EQ(Entry(0, 1).m_strName, "ann");
}

TEST_F(ScoreTable, EmptyNameMatchesTheFreeEntriesAndStaysFree)
{
    EXPECT_EQ(m_doc->FindScoreSlot("", 30), 19);
    Entry(0, 19).m_nScore = 30;
    m_doc->SortScores();
    // The filled entry (now first) still counts as free, but so does every
    // other one, and the last match wins.
    EXPECT_EQ(m_doc->FindScoreSlot("bob", 10), 19);
}

// Scores 5 (A), 5 (B), 7: the exchange with the 7 carries A behind B.
TEST_F(ScoreTable, ExchangeWithAHigherEntryCarriesTiesOutOfOrder)
{
    m_doc->m_nScoresPerGroup = 20;
    Entry(0, 0).m_strName = "A";
    Entry(0, 0).m_nScore = 5;
    Entry(0, 1).m_strName = "B";
    Entry(0, 1).m_nScore = 5;
    Entry(0, 2).m_strName = "C";
    Entry(0, 2).m_nScore = 7;
    // No FindScoreSlot call came before, so no entry is marked new and there is no rank to report.
    EXPECT_EQ(m_doc->SortScores(), -1);
    EXPECT_EQ(Entry(0, 0).m_strName, "C");
    EXPECT_EQ(Entry(0, 1).m_strName, "B");
    EXPECT_EQ(Entry(0, 2).m_strName, "A");
}

TEST_F(ScoreTable, GroupsAreIndependent)
{
    Enter("ann", 10);
    std::vector<QXUserInfo> english(m_doc->m_scores.begin(), m_doc->m_scores.begin() + 20);
    m_doc->m_nGroup = 1;
    // A 5 would be refused against ann's 10 in group 0, but group 1 has no ann yet.
    EXPECT_EQ(Enter("ann", 5), 0);
    EXPECT_EQ(Enter("bob", 8), 0);
    EXPECT_EQ(std::vector<QXUserInfo>(m_doc->m_scores.begin(), m_doc->m_scores.begin() + 20), english);
    EXPECT_EQ(Entry(0, 0).m_byNew, 255);
    EXPECT_EQ(Entry(1, 0).m_strName, "bob");
    // Entering bob took the marker from ann in this group only; group 0 keeps its own.
    EXPECT_EQ(Entry(1, 1).m_byNew, 0);
}

TEST_F(ScoreTable, SwapExchangesEveryField)
{
    // The two differ in every field, so a field left unswapped shows up in the comparison.
    QXUserInfo a{"a", 1, 2, -3, 4, 5, 6, 255, 1, 7};
    QXUserInfo b{"bb", 10, 20, -30, 40, 50, 60, 0, 0, 70};
    QXUserInfo a0 = a, b0 = b;
    m_doc->SwapScores(a, b);
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);
}

TEST(QXUserInfoStoredForm, FollowsTheTableOrder)
{
    QXUserInfo entry{"\xD5\xC5\xC8\xFD", 120, 130, -10, 66, 4, 5, 255, 1, 0x01020304};
    MemoryStream stream;
    Archive out(stream, Archive::Direction::Store);
    entry.Serialize(out);
    Bytes b;
    // The stored order is not the initializer's: the last member follows the first three numbers,
    // and 66 comes after the three single bytes.
    b.U8(4).Raw("\xD5\xC5\xC8\xFD").I32(120).I32(130).I32(-10).I32(0x01020304).U8(4).U8(5).U8(255).I32(66).U8(1);
    EXPECT_EQ(stream.m_bytes, b.v);
    // Five 4-byte numbers and five single bytes, the name's length among them, make 25; the name
    // adds 4.
    ASSERT_EQ(stream.m_bytes.size(), 25u + 4u);

    // Rewind so that loading starts at the first stored byte.
    stream.m_pos = 0;
    Archive in(stream, Archive::Direction::Load);
    QXUserInfo back;
    back.Serialize(in);
    EXPECT_EQ(back, entry);
}

}  // namespace
