// The one place that includes OpenGL ES 3.0, which WebGL 2 also provides.
#pragma once

#include <GLES3/gl3.h>
