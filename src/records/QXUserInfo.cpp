#include "records/QXUserInfo.h"

#include "platform/Archive.h"

void QXUserInfo::Serialize(Archive& ar)
{
    ar.Transfer(m_strName);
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
