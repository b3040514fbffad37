#pragma once
// What the hand-written 2D floors of the benchmarks share: the packed content
// beside the benchmark, and a GLES2 program and index pattern doing by hand
// what the 2D pipeline's default prefab and batches do.
#include <GLES2/gl2.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Bench {

// "<folder of the benchmark>/../content": the build's packed content.
inline std::string ContentFolder()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string exe(path, length > 0 ? size_t(length) : 0);
    exe = exe.substr(0, exe.rfind('/'));
    return exe + "/../content";
}

// "<folder of the benchmark>/../content/shaders.lpk".
inline std::string ContentArchive()
{
    return ContentFolder() + "/shaders.lpk";
}

// Texture times vertex colour (times the second colour when asked for; in
// grey, by luminance, when asked for), the attributes bound as the 2D vertex
// lays them out: 0 position, 1 texture coordinates, 2 colour, 3 second colour.
inline GLuint BuildFloor2DProgram(bool bSecondColour, bool bGrey = false)
{
    const char* vs = bSecondColour
                         ? "attribute vec4 a_position; attribute vec2 a_texcoord0;\n"
                           "attribute vec4 a_color0; attribute vec4 a_color1;\n"
                           "uniform mat4 u_viewProj; varying vec2 v_uv; varying vec4 v_color;\n"
                           "void main() { v_uv = a_texcoord0; v_color = a_color0 * a_color1;\n"
                           " gl_Position = u_viewProj * vec4(a_position.xyz, 1.0); }\n"
                         : "attribute vec4 a_position; attribute vec2 a_texcoord0; attribute vec4 a_color0;\n"
                           "uniform mat4 u_viewProj; varying vec2 v_uv; varying vec4 v_color;\n"
                           "void main() { v_uv = a_texcoord0; v_color = a_color0;\n"
                           " gl_Position = u_viewProj * vec4(a_position.xyz, 1.0); }\n";
    const char* fs = bGrey ? "precision mediump float; uniform sampler2D u_map; varying vec2 v_uv; varying vec4 v_color;\n"
                             "void main() { vec4 c = texture2D(u_map, v_uv) * v_color;\n"
                             " float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); gl_FragColor = vec4(g, g, g, c.a); }\n"
                           : "precision mediump float; uniform sampler2D u_map; varying vec2 v_uv; varying vec4 v_color;\n"
                             "void main() { gl_FragColor = texture2D(u_map, v_uv) * v_color; }\n";
    auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texcoord0");
    glBindAttribLocation(program, 2, "a_color0");
    if (bSecondColour)
        glBindAttribLocation(program, 3, "a_color1");
    glLinkProgram(program);
    return program;
}

// What a hand-written 2D batch relies on, set each frame: the engine side of
// a pair leaves its own state behind, and a depth test left on would reject
// most of a moving batch's pixels.
inline void SetFloor2DState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// The floors' own copy of an atlas, sampled as the engine samples its
// textures: nearest (drawn at their size, sprites need no smaller levels) and
// clamped at the edges, the engine textures' wrap mode.
inline GLuint CreateFloorAtlas(const std::vector<u32>& pixels, int size)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The 2D batches' index pattern: quad q is (0, 1, 2) (3, 2, 1) over its four vertices.
inline std::vector<u16> QuadIndices(u32 quads)
{
    std::vector<u16> indices;
    indices.reserve(size_t(quads) * 6);
    for (u32 q = 0; q < quads; ++q)
        for (const u32 k : {0u, 1u, 2u, 3u, 2u, 1u})
            indices.push_back(u16(q * 4 + k));
    return indices;
}

} // namespace Bench
