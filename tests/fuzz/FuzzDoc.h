#pragma once
// A fresh document for every input without a megabyte allocation each time:
// the one document is rebuilt in place.
#include <memory>

#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "platform/NullHost.h"

inline CMarluneDoc& FreshDoc()
{
    static CMarluneApp app;
    static NullHost host;
    static auto doc = std::make_unique<CMarluneDoc>(&app, host);
    app = CMarluneApp();
    std::destroy_at(doc.get());
    std::construct_at(doc.get(), &app, host);
    return *doc;
}
