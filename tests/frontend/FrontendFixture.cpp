// The fixture's recording audio controller, described once for the whole test program.

#include "FrontendFixture.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(test::FrontendSFXRecorder)
