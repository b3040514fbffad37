#pragma once
// The GL device keeps what it has bound (program, vertex stream, attribute
// arrays, texture unit) from frame to frame, since only it changes them. Code
// that draws with GL itself tells the device afterwards.

namespace GLRd {

// Forgets the bound program, stream, attribute mask and texture unit and
// disables every vertex attribute array the device uses.
void ForgetGLBindings();

} // namespace GLRd
