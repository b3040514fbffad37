#pragma once
// Pieces of GPU effect files (XML techniques with GLSL stages) for tests.
#include <string>

namespace TestSupport {

// A technique that draws its "u_texture" sampler over positions (a_position)
// with texture coordinates (a_texcoord0); mirrorV samples at 1 - v, for image
// textures whose top row lies at v = 0.
std::string TexturedTechniqueXml(const std::string& name, bool mirrorV);

} // namespace TestSupport
