#pragma once
// A partial view of a picture showing a percentage: a pie swept clockwise or
// counter-clockwise around the pivot (a triangle fan), or a bar growing from
// an edge (a triangle strip). Health and cooldown displays. Drawn on its own
// with its node's matrix, never batched.
#include "Engine/Render2D/core_Simple2D.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class Sprite;

class ProgressTimer : public Simple2D
{
public:
    enum Type : u32
    {
        RADIAL_CCW = 0,
        RADIAL_CW = 1,
        HORIZONTAL_LR = 2,
        HORIZONTAL_RL = 3,
        VERTICAL_BT = 4,
        VERTICAL_TB = 5,
        TYPE_NONE = 6,
    };

    // Null when the picture's sprite cannot be made.
    static ProgressTimer* create(const Utils::String& imageFile, u32 type, float progress);

    void setType(u32 type);
    u32 getType() const { return m_nType; }
    // Percent, clamped to [0, 100]; rebuilds the shape when it changes.
    void setProgress(float progress);
    float getProgress() const { return m_fProgress; }
    void setImage(const Utils::String& fileName);
    Sprite* getInnerSprite() const { return m_pInnerSprite; }

    bool isBatchable() const override { return false; }
    void reset() override;

protected:
    ProgressTimer();
    ~ProgressTimer() override;

private:
    // Texture coordinates and position of a point given as fractions of the picture.
    void setAlphaPoint(Vertex& vertex, const Math::Vector2& alpha) const;
    Math::Vector2 getMidpoint() const;
    void updateBar();
    void updateRadial();
    void rebuild();

    u32 m_nType = TYPE_NONE;
    float m_fProgress = -1.0f;          // percent; -1 until set
    Sprite* m_pInnerSprite = nullptr;   // one reference
    Math::Vector2 m_BarRate{1.0f, 0.0f};
    bool m_bReverse = false;            // counter-clockwise
};

} // namespace Core
