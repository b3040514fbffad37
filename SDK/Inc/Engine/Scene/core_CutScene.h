#pragma once
// The scripted part of a game object: an animatable that files its sequences
// (animation children, type "CsSeqAnim") by name and knows the game object it
// belongs to, which the game object's child hooks set and clear.
#include "Engine/Scene/core_Animatable.h"

namespace Core {

class GameObject;

class CutScene : public Animatable
{
public:
    static constexpr const char* SEQUENCE_TYPE = "CsSeqAnim";

    // A new cutscene holding one reference, without sequences or owner.
    static CutScene* create();

    GameObject* getGameObject() const { return m_pGameObject; }
    void setGameObject(GameObject* gameObject) { m_pGameObject = gameObject; }

protected:
    CutScene();

    // Animation children are filed by their registration name.
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    GameObject* m_pGameObject = nullptr; // the owner, not held
};

} // namespace Core
