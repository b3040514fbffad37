#pragma once
// State caches: each compares the incoming record with the cached one group by
// group and issues GL calls only for the groups that differ.
#include "RenderDevice/rd_RenderState.h"

namespace GLRd {

struct GLBlendState
{
    static void Apply(const Rd::BLEND_DESC& desc, Rd::BLEND_DESC& cache);
};

struct GLDepthStencilState
{
    static void Apply(const Rd::DEPTH_STENCIL_DESC& desc, Rd::DEPTH_STENCIL_DESC& cache);
};

struct GLRasterizerState
{
    static void Apply(const Rd::RASTERIZER_DESC& desc, Rd::RASTERIZER_DESC& cache);
};

// The GL state a new render context starts with, matching the caches' defaults.
void ApplyInitialState();

} // namespace GLRd
