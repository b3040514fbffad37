#pragma once
// The frame animation of a sprite: a list of images, each with its own anchor
// point, stepped one frame per interval. The base animation keeps the time
// range (frame count x interval) and the looping; the sprite keeps at most one
// of these current.
#include <vector>

#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Scene/core_Animation.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class SpriteAnim : public Animation
{
public:
    struct FRAME
    {
        TextureAtlas::IMAGE* m_pImage = nullptr; // held by the animation
        Math::Vector2 m_AnchorPoint{0.5f, 0.5f};
    };

    // Takes over the frames' images; null (and a message) for an empty list.
    static SpriteAnim* alloc(const std::vector<FRAME>& frames, float interval);

    // Releases the old images and takes over the new ones; an empty list is
    // refused with a message.
    void SetFrames(const std::vector<FRAME>& frames);
    const std::vector<FRAME>& getFrames() const { return m_Frames; }
    u32 getCurrentFrameIndex() const { return m_nCurrentFrame; }
    // Seconds a frame (the stored property is named "FPS").
    void setFPS(float interval);
    float getFPS() const { return m_fInterval; }
    bool holdsImage(const TextureAtlas::IMAGE* image) const;

    void setTarget(Animatable* target) override;
    bool isAutoRelease() const override { return false; }

    SpriteAnim();

protected:
    ~SpriteAnim() override;

    void apply(float fFrameTime) override;
    void onReset() override;

private:
    void showFrame();
    static void releaseFrames(std::vector<FRAME>& frames);
    static bool holdsImageOf(const std::vector<FRAME>& frames, const TextureAtlas::IMAGE* image);

    std::vector<FRAME> m_Frames;
    u32 m_nCurrentFrame = 0;
    float m_fFrameTimer = 0.0f;  // seconds into the current frame
    float m_fInterval = 0.1f;    // seconds a frame
};

} // namespace Core
