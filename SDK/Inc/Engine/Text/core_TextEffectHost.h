#pragma once
// What a text label offers the effect it carries: an effect whose offset or
// thickness changed has the label lay its quads out again, one whose colour
// changed has it rewrite the effect colours. Text labels implement it.
namespace Core {

class TextEffectHost
{
public:
    virtual void buildQuads() = 0;
    virtual void updateEffectColors() = 0;

protected:
    ~TextEffectHost() = default;
};

} // namespace Core
