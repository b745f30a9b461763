#pragma once
// Where linked programs can be kept from one run to the next, as the driver's own binaries.
// ShaderProgram asks it first and hands it what it compiled; the desktop keeps them in the
// user's cache folder (ProgramCache). The browser has no program binaries, and no store.
#include <string_view>

#include "frontend/gl/Gl.h"

namespace velmora::frontend {

class ProgramStore {
public:
    virtual ~ProgramStore() = default;
    // The linked program for these sources, or 0 when none is kept or it no longer loads.
    virtual GLuint load(std::string_view vertexSource, std::string_view fragmentSource) const = 0;
    // Keeps a freshly linked `program` (made with the retrievable hint); false when it cannot.
    virtual bool store(std::string_view vertexSource, std::string_view fragmentSource,
                       GLuint program) const = 0;
};

}  // namespace velmora::frontend
