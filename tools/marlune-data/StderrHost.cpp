/*
 * Supplies the host's clock from the system time, in whole seconds.
 */
#include "StderrHost.h"

#include <ctime>

int64_t StderrHost::Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}
