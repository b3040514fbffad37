#pragma once
// A picked picture as the image-picked callback receives it: PNG bytes, no
// taller than the screen's long side in pixels.
#include "Tier0/Utils/util_DataBlob.h"

namespace ImageLib {
class Image;
}

namespace Aux {

// The picture's first face, reduced when it is taller than the limit (in
// pixels: both sides divided by height / limit, averaging the pixels each
// covers), encoded as PNG. One reference for the caller; null (logged) for a
// compressed picture or when it cannot be encoded.
Utils::DataBlob* EncodePickedPicture(const ImageLib::Image& picture, float heightLimit);

} // namespace Aux
