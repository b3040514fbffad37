#include "TestSupport/EffectWriter.h"

namespace TestSupport {

std::string TexturedTechniqueXml(const std::string& name, bool mirrorV)
{
    const std::string uv = mirrorV ? "vec2(a_texcoord0.x, 1.0 - a_texcoord0.y)" : "a_texcoord0";
    return " <technique name=\"" + name +
           "\">\n"
           "  <vertex><source>attribute vec3 a_position; attribute vec2 a_texcoord0; varying vec2 v_uv;\n"
           "   void main() { v_uv = " +
           uv +
           "; gl_Position = vec4(a_position, 1.0); }</source></vertex>\n"
           "  <pixel><source>uniform sampler2D u_texture; varying vec2 v_uv;\n"
           "   void main() { gl_FragColor = texture2D(u_texture, v_uv); }</source>\n"
           "   <variables><u_texture IsSampler=\"1\"/></variables></pixel>\n"
           " </technique>\n";
}

} // namespace TestSupport
