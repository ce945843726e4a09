/*
 * Overloads of PrintTo that GoogleTest picks by argument type when a comparison fails, so the
 * message shows coordinates, sizes or colour channels instead of a dump of the object's bytes.
 */
#pragma once
// Readable GoogleTest output for the platform's value types.
#include <ostream>

#include "platform/Geometry.h"

// The casts make the channels print as numbers even where their type would stream as a character.
inline void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "RGB(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
