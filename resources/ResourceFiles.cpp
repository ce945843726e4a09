// The resource library's own translation unit; the images and sounds come
// from the generated resource file linked beside it.
#include "ResourceFiles.h"
