#include "records/QXUserInfo.h"

#include "platform/Archive.h"

namespace {
// The longest name a stored entry holds: what its one-byte length prefix can
// count (the name dialog allows 16 bytes). A longer one is a damaged file,
// refused before a byte of it is held.
constexpr uint32_t kMaxStoredName = 254;
}  // namespace

void QXUserInfo::Serialize(Archive& ar)
{
    if (ar.IsLoading())
        m_strName = ar.ReadString(kMaxStoredName);
    else
        ar.WriteString(m_strName);
    ar.Transfer(m_nScore);
    ar.Transfer(m_nGot);
    ar.Transfer(m_nLost);
    ar.Transfer(m_time);
    ar.Transfer(m_byMinutes);
    ar.Transfer(m_bySeconds);
    ar.Transfer(m_byNew);
    ar.Transfer(m_nPerMinute);
    ar.Transfer(m_bySimple);
}
