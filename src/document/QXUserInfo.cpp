/*
 * Serialize leaves the archive untouched: no field is read or written.
 */
#include "document/QXUserInfo.h"

#include "platform/Archive.h"

void QXUserInfo::Serialize(Archive&) {}
