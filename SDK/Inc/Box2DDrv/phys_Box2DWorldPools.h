#pragma once
// Box2D grows a world's contact pool and its broad phase's pair and move
// buffers the first time a step meets more contacts than any step before, so a
// crowd gathering mid-level allocates inside a frame. A new world is given
// room for a crowd up front instead.
class b2World;

namespace Box2d {

// How many contacts and broad-phase pairs a primed world holds before it grows.
constexpr int PRIMED_CONTACTS = 128;
constexpr int PRIMED_PAIRS = 256;

// Grows the pools of an empty world (no bodies yet). The broad phase's proxies
// are numbered afterwards exactly as in a world never primed, so the order in
// which contacts are found and solved, and with it every step, is unchanged.
void PrimeWorldPools(b2World& world);

} // namespace Box2d
