#pragma once
// A fresh document for every input without a megabyte allocation each time:
// the one document is rebuilt in place.
#include <memory>

#include "document/MarluneDoc.h"
#include "app/MarluneApp.h"

inline CMarluneDoc& FreshDoc()
{
    static CMarluneApp app;
    static auto doc = std::make_unique<CMarluneDoc>(&app);
    app = CMarluneApp();
    std::destroy_at(doc.get());
    std::construct_at(doc.get(), &app);
    return *doc;
}
