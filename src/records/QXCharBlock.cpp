/*
 * Passes a block's fields through the archive one at a time; the order of the calls is the stored
 * layout.
 */
#include "records/QXCharBlock.h"

#include "platform/Archive.h"

void QXCharBlock::Serialize(Archive& ar)
{
    ar.Transfer(m_nLeft);
    ar.Transfer(m_nTop);
    ar.Transfer(m_nBlink);
    ar.Transfer(m_nOrder);
    ar.Transfer(m_nWidth);
    ar.Transfer(m_nHeight);
    ar.Transfer(m_nState);
    ar.Transfer(m_bCurrent);
    ar.Transfer(m_bSpare);
    for (uint8_t& byte : m_szText)
        ar.Transfer(byte);
}
