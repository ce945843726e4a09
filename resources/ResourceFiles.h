#pragma once
// Where the embedded images and sounds lie among the program's resources.
#include <QByteArrayView>
#include <QResource>
#include <QString>
#include <cstdint>
#include <optional>

// ":/images/<id>.raw", or ":/images/<id>@2x.raw" for the art at twice its
// size (scale 2); the form of these images is in platform/qt/RawImage.h.
inline QString ImageResourcePath(int32_t id, int scale = 1)
{
    return scale == 2 ? QStringLiteral(":/images/%1@2x.raw").arg(id) : QStringLiteral(":/images/%1.raw").arg(id);
}
inline QString SoundResourcePath(int32_t cue) { return QStringLiteral(":/sounds/%1.wav").arg(cue); }

// The bytes of the resource at `path` where the program's resources hold
// them (the build stores every one uncompressed, resources/CMakeLists.txt);
// nothing when there is no such resource or it is stored compressed, which
// would need a copy.
inline std::optional<QByteArrayView> ResourceBytes(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    return QByteArrayView(resource.data(), resource.size());
}
