// The view's sound cues: each one goes to the host's cue sink, which plays it
// (or not) as its mode says.
#include "game/MarluneView.h"

void CMarluneView::PlayCue(int32_t cue, CueMode mode) { m_pHost->cueSink.PlayCue(cue, mode); }
