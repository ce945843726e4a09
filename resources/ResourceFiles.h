#pragma once
// Where the embedded images and sounds lie among the program's resources.
#include <QString>
#include <cstdint>

// ":/images/<id>.png", or ":/images/<id>@2x.png" for the art at twice its
// size (scale 2).
inline QString ImageResourcePath(int32_t id, int scale = 1)
{
    return scale == 2 ? QStringLiteral(":/images/%1@2x.png").arg(id) : QStringLiteral(":/images/%1.png").arg(id);
}
inline QString SoundResourcePath(int32_t cue) { return QStringLiteral(":/sounds/%1.wav").arg(cue); }
