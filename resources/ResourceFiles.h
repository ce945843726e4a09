#pragma once
// Where the embedded images and sounds lie among the program's resources.
#include <QString>
#include <cstdint>

inline QString ImageResourcePath(int32_t id) { return QStringLiteral(":/images/%1.png").arg(id); }
inline QString SoundResourcePath(int32_t cue) { return QStringLiteral(":/sounds/%1.wav").arg(cue); }
