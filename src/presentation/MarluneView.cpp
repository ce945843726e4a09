// Construction of the view: colour scheme, fonts and the clock images.
#include "presentation/MarluneView.h"

#include "document/MarluneDoc.h"

CMarluneView::CMarluneView(CMarluneDoc* doc, CMarluneApp* app, Host* host) : m_pDoc(doc), m_pApp(app), m_pHost(host) {}
void CMarluneView::LoadClockImages() {}
void CMarluneView::MakeBlockFont() {}
void CMarluneView::PlayCue(int32_t cue, CueMode mode) { m_pHost->PlayCue(cue, mode); }
