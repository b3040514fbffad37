#pragma once
// What a scroll view tells the list view that owns it about touches and motion.
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class FuiScrollViewDelegate
{
public:
    virtual void OnScrollTouchBegan(const Math::Vector2& position) = 0;
    virtual void OnScrollTouchEnded(const Math::Vector2& position) = 0;
    // A release without any move that nobody handled; before OnScrollTouchEnded.
    virtual void OnScrollClicked(const Math::Vector2& position) = 0;
    virtual void OnScrollLongPress(const Math::Vector2& position, u32 nValue)
    {
        (void)position;
        (void)nValue;
    }
    // After each drag step and each frame in which the content glided or returned.
    virtual void OnScrolled() {}

protected:
    ~FuiScrollViewDelegate() = default;
};

} // namespace Core
