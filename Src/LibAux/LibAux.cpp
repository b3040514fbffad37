// The platform layer's library; its parts live in the subfolders.
namespace Aux {
// Anchors the library while it has no other object of its own.
int LibAuxLinked = 0;
} // namespace Aux
